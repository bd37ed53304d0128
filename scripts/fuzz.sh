#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer, AddressSanitizer, UBSan) into
# build-fuzz/ and runs each for the given number of seconds (default 600),
# seeded from the shipped world and the kept findings. New findings are
# written to build-fuzz/findings/<target>/; copy the ones that matter into
# fuzz/regressions/<target>/ once they are fixed. FUZZ_RUNS, when set, ends
# each run after that many executions instead (the time still bounds it);
# FUZZ_TIMEOUT (seconds, default 10) is when one input counts as a hang.
#   scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(people_file level_file text text_game bmp pcx_font wav intro intro_readers)

command -v clang++ >/dev/null || {
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update && $sudo apt-get install -y --no-install-recommends clang libclang-rt-14-dev
}
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DABENTEUER_FUZZ=ON -DABENTEUER_TESTS=OFF >/dev/null
for t in "${targets[@]}"; do cmake --build build-fuzz --target "fuzz_$t" -j"$(nproc)"; done

# Seeds: each name with the file it is looked up in, and the texts themselves.
seed() {
  local dir=build-fuzz/corpus/$1 file=$2 open=$3 close=$4
  mkdir -p "$dir"
  [ -f "$file" ] || return 0
  grep -a "^$open.*$close\$" "$file" | sed "s/^$open//; s/$close\$//" | head -50 | while IFS= read -r name; do
    { printf '%s\n' "$name"; cat "$file"; } >"$dir/$(printf '%s' "$name" | md5sum | cut -c1-12)"
  done
}
seed people_file data/npc.dat '<' '>'
seed level_file data/level.dat '<' '>'
mkdir -p build-fuzz/corpus/text
for f in data/*; do [ -f "$f" ] && cp "$f" build-fuzz/corpus/text/; done
mkdir -p build-fuzz/corpus/text_game
cp tests/walkthrough/walkthrough.txt build-fuzz/corpus/text_game/
# The world's own pictures, fonts and intro; its music is too long for a
# seed, the crafted sounds among the findings stand in for it.
mkdir -p build-fuzz/corpus/{bmp,pcx_font,wav,intro,intro_readers}
find gfx -name '*.bmp' -exec cp {} build-fuzz/corpus/bmp/ \; 2>/dev/null || true
cp font/*.pcx build-fuzz/corpus/pcx_font/ 2>/dev/null || true
cp data/intro.ini build-fuzz/corpus/intro/ 2>/dev/null || true
cp data/intro.ini build-fuzz/corpus/intro_readers/ 2>/dev/null || true

for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t" "fuzz/regressions/$t"
  echo "== fuzz_$t for ${seconds}s"
  "build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -runs="${FUZZ_RUNS:--1}" -timeout="${FUZZ_TIMEOUT:-10}" \
    -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t/" \
    "build-fuzz/corpus/$t" "fuzz/regressions/$t" 2>&1 | grep -E '^(#|stat::|==|SUMMARY|Done)' | tail -8
done
