#!/usr/bin/env bash
# Builds the core with nothing in reach but its own headers and the C++
# standard library: the compiler's usual search path is turned off and
# replaced by copies (links) of just the headers that the standard library's
# headers themselves include. A header of the game library, of X or of the
# system outside that set cannot even be found. Each include the core writes
# must also name a standard header, for some system headers are reachable
# through the standard library's own.
#   tests/core_alone.sh CXX CORE_DIR WORK_DIR
set -euo pipefail
cxx=$1 core=$2 work=$3
rm -rf "$work"
mkdir -p "$work"

# The C++17 standard library's headers (<execution> left out: it may pull in
# a parallel back end that is a library of its own).
standard=(algorithm any array atomic bitset cassert cctype cerrno cfenv cfloat charconv chrono
  cinttypes climits clocale cmath codecvt complex condition_variable csetjmp csignal cstdarg
  cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception filesystem
  forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream
  iterator limits list locale map memory memory_resource mutex new numeric optional ostream queue
  random ratio regex scoped_allocator set shared_mutex sstream stack stdexcept streambuf string
  string_view system_error thread tuple type_traits typeindex typeinfo unordered_map
  unordered_set utility valarray variant vector)

failed=0
for source in "$core"/*.cpp "$core"/*.h; do
  while IFS= read -r header; do
    if [[ " ${standard[*]} " != *" $header "* ]]; then
      echo "$source: includes <$header>, which is not a C++ standard header" >&2
      failed=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' "$source")
done

# The compiler's own search path, in order.
mapfile -t roots < <("$cxx" -std=c++17 -x c++ -E -v /dev/null 2>&1 >/dev/null |
  sed -n '/^#include <\.\.\.> search starts here:/,/^End of search list\./{/^ /p}' |
  sed 's/^ *//; s/ (framework directory)$//' | xargs -r -d '\n' realpath -ms)
[ ${#roots[@]} -gt 0 ] || { echo "no include path from $cxx" >&2; exit 1; }

# Every header that the standard headers include, linked into a mirror of
# each root it lies under, so that #include_next still finds the next one.
printf '#include <%s>\n' "${standard[@]}" > "$work/standard.cpp"
"$cxx" -std=c++17 -M "$work/standard.cpp" | tr ' \\' '\n\n' | sed '/^$/d; /:$/d' |
  xargs -r -d '\n' realpath -ms | sort -u > "$work/headers"
flags=(-std=c++17 -nostdinc -nostdinc++)
for i in "${!roots[@]}"; do
  mirror="$work/root$i"
  flags+=(-isystem "$mirror")
  links=()
  while IFS= read -r header; do
    [[ "$header" == "${roots[$i]}"/* ]] && links+=("${header#"${roots[$i]}"/}")
  done < "$work/headers"
  mkdir -p "$mirror"
  for relative in "${links[@]}"; do
    [[ "$relative" == */* ]] && mkdir -p "$mirror/${relative%/*}"
    ln -s "${roots[$i]}/$relative" "$mirror/$relative"
  done
done

for source in "$core"/*.cpp; do
  "$cxx" "${flags[@]}" -Wall -Wextra -I "$core" -c "$source" -o "$work/$(basename "$source").o" ||
    failed=1
done

# The check must be able to fail: the same build refuses the game library,
# X and a system header that the standard library does not use.
for outside in allegro.h X11/Xlib.h sys/stat.h; do
  printf '#include <%s>\n' "$outside" > "$work/outside.cpp"
  if "$cxx" "${flags[@]}" -fsyntax-only "$work/outside.cpp" 2>/dev/null; then
    echo "<$outside> is within reach of the core's build" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "the core builds with the C++ standard library alone"
exit "$failed"
