#!/usr/bin/env bash
# Builds the Debian packages twice, in two folders at two times, from a copy
# of this checkout, and checks them: byte-identical .deb files, lintian's
# verdict, the files each package holds, the dependencies, the hardening,
# the software centre's metadata, an install and a purge in a scratch dpkg
# root that leave nothing behind, the launcher of the unpacked packages
# (the launcher tests of build/tests/test_install on a virtual display), and
# that debian/rules clean leaves the tree as it was.
#
#   scripts/test-package.sh        (after scripts/setup.sh has built build/)
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d "${TMPDIR:-/tmp}/abenteuer-package.XXXXXX")
# A build still running in the background has its folder in there.
trap 'wait; rm -rf "$work"' EXIT
# run-tests.sh sends SIGUSR1 once its normal build's suite is over: the
# second package build may then start without waiting for the first.
room=no
trap 'room=yes' USR1
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# A clean checkout: the files git knows or would add, nothing built.
copy_checkout() {
  mkdir -p "$1"
  git ls-files -z -co --exclude-standard |
    tar --null --ignore-failed-read -cf - -T - 2>/dev/null | tar -xf - -C "$1"
}

# Builds the packages in folder $1; further arguments go before the build
# (an environment that should not matter).
build_packages() {
  local dir=$1
  shift
  mkdir -p "$dir"
  cp -a "$checkout" "$dir/abenteuer"
  echo "== building the packages in $dir"
  if ! (cd "$dir/abenteuer" && env "$@" dpkg-buildpackage -us -uc -j"$(nproc)") \
    > "$dir/build.log" 2>&1; then
    tail -n 40 "$dir/build.log" >&2
    echo "FAILED: dpkg-buildpackage in $dir (log above)" >&2
    exit 1
  fi
}

debs_in() { (cd "$1" && ls -- *.deb); }

files_of() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' | sort; }

checkout=$work/checkout
copy_checkout "$checkout"
first=$work/first
second=$work/a-second-folder
# The second build runs while the first one's packages are checked: those
# checks mostly wait (lintian's start, the launcher's splash screen), the
# build keeps the cores busy. It starts when the first build is done, or
# sooner when the caller says the cores have room (SIGUSR1, see the top);
# the two builds still start minutes apart.
second_build=
start_second_build() {
  trap '' USR1
  [ -z "$second_build" ] || return 0
  build_packages "$second" TZ=Pacific/Auckland LC_ALL=C.UTF-8 &
  second_build=$!
}
trap start_second_build USR1
[ "$room" = no ] || start_second_build
build_packages "$first" &
first_build=$!
# A signal ends the wait early, with a status above 128.
while wait "$first_build"; status=$?; [ "$status" -gt 128 ] && kill -0 "$first_build" 2>/dev/null; do
  :
done
[ "$status" -eq 0 ] || exit 1
start_second_build

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
game=$first/$(cd "$first" && ls abenteuer_"$version"_*.deb)
data=$first/abenteuer-data_${version}_all.deb
[ -f "$data" ] || fail "no abenteuer-data package"
web=$first/$(cd "$first" && ls abenteuer-web_"$version"_*.deb)
ls "$first"/abenteuer-dbgsym_"$version"_*.deb > /dev/null 2>&1 || fail "no debug-symbols package"
for deb in "$first"/*.deb; do
  grep -qx 'data.tar.xz' <<< "$(ar t "$deb")" || fail "$(basename "$deb") is not compressed with xz"
done

echo "== scratch root"
root=$work/root
for deb in "$game" "$data" "$web"; do dpkg-deb -x "$deb" "$root"; done
# The launcher's tests (those of build/tests/test_install, on a display of
# their own) show the real splash at its own pace and mostly wait: they run
# first, beside the checks below, and are reported after them.
test_install=build/tests/test_install
launcher=
if [ -x "$test_install" ]; then
  ABENTEUER_INSTALLED_ROOT=$root tests/with-display.sh "$test_install" \
    --gtest_filter='Installed.Launcher*' > "$work/launcher.txt" 2>&1 &
  launcher=$!
fi

echo "== lintian"
lintian -E -I -L +pedantic --tag-display-limit 0 "$first"/*.changes > "$work/lintian.txt" 2>&1 || true
cat "$work/lintian.txt"
if grep -E '^(E|W): ' "$work/lintian.txt"; then fail "lintian reports errors or warnings"; fi

echo "== contents"
game_files=$(files_of "$game")
data_files=$(files_of "$data")
web_files=$(files_of "$web")
# The two packages together hold what the build installed, the documents
# aside (debian/copyright replaces the copyright, the others are compressed
# and checked below); each package has its own docs and lintian overrides.
installed=$(cd "$first/abenteuer/debian/tmp" && find . ! -type d | sed 's|^\./||' |
  grep -v '^usr/share/doc/' | sort)
packaged=$(printf '%s\n%s\n%s\n' "$game_files" "$data_files" "$web_files" |
  grep -v -e '^usr/share/doc/' -e '^usr/share/lintian/overrides/' | sort)
[ "$installed" = "$packaged" ] || {
  fail "the packages do not hold exactly what the build installed"
  diff <(echo "$installed") <(echo "$packaged") >&2 || true
}
grep -v -e '^usr/share/games/abenteuer/' -e '^usr/share/doc/abenteuer-data/' \
  -e '^usr/share/lintian/overrides/abenteuer-data$' <<< "$data_files" &&
  fail "abenteuer-data holds files outside the world, its docs and overrides"
grep '^usr/share/games/' <<< "$game_files" && fail "abenteuer holds world files"
grep 'abenteuer-web' <<< "$game_files" && fail "abenteuer holds the web front end"
for f in usr/games/abenteuer-web usr/lib/games/abenteuer/abenteuer-web \
  usr/share/man/man6/abenteuer-web.6.gz usr/share/abenteuer-web/site/index.html \
  usr/share/abenteuer-web/site/world/data/level.dat \
  usr/share/abenteuer-web/page/{index.html,game.js,abenteuer.js,abenteuer.wasm}; do
  grep -qx "$f" <<< "$web_files" || fail "abenteuer-web lacks $f"
done
# The site links to the page beside it and to the world of abenteuer-data:
# every link must land on a file of the packages.
site=$root/usr/share/abenteuer-web/site
links=$(find "$site" -type l)
[ -n "$links" ] || fail "the site holds copies, not links"
for link in $links; do
  target=$(readlink -f "$link")
  case $target in
    "$root"/usr/share/abenteuer-web/page/* | "$root"/usr/share/games/abenteuer/*) ;;
    *) fail "${link#"$root"} links outside the page and the world: $target" ;;
  esac
  [ -f "$target" ] || fail "${link#"$root"} is a broken link"
done
# The installed tool makes a site with the installed page (its launcher
# names it) of the installed world.
if "$root/usr/games/abenteuer-web" "$root/usr/share/games/abenteuer" "$work/site" > "$work/web.txt" 2>&1; then
  for f in index.html abenteuer.wasm world/data/npc.dat; do
    cmp -s "$work/site/$f" "$site/$f" || fail "the installed abenteuer-web made a different $f"
  done
else
  cat "$work/web.txt"
  fail "the installed abenteuer-web made no site of the installed world"
fi
for f in usr/games/abenteuer usr/lib/games/abenteuer/abenteuer \
  usr/games/abenteuer-text usr/lib/games/abenteuer/abenteuer-text \
  usr/share/man/man6/abenteuer-text.6.gz usr/games/abenteuer-check \
  usr/lib/games/abenteuer/abenteuer-check usr/share/man/man6/abenteuer-check.6.gz \
  usr/share/doc/abenteuer/authoring.md.gz usr/share/man/man6/abenteuer.6.gz \
  usr/share/applications/abenteuer.desktop \
  usr/share/metainfo/example.c_seed_39e53b08.abenteuer.metainfo.xml \
  usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/abenteuer.png \
  usr/share/doc/abenteuer/copyright usr/share/doc/abenteuer/changelog.gz; do
  grep -qx "$f" <<< "$game_files" || fail "abenteuer lacks $f"
done
for f in data/level.dat data/npc.dat data/intro.ini font/chiller.pcx font/oldenglish.pcx \
  gfx/splash/title.bmp sound/music/journey_01.wav; do
  grep -qx "usr/share/games/abenteuer/$f" <<< "$data_files" || fail "abenteuer-data lacks $f"
done
[ "$(dpkg-deb -f "$data" Architecture)" = all ] || fail "abenteuer-data is not Architecture: all"

echo "== dependencies"
depends=$(dpkg-deb -f "$game" Depends)
echo "Depends: $depends"
grep -q "abenteuer-data (= $version)" <<< "$depends" || fail "abenteuer does not depend on abenteuer-data (= $version)"
grep -qE '(^|, )liballegro4\.4( |,|$)' <<< "$depends" || fail "abenteuer does not depend on liballegro4.4"
web_depends=$(dpkg-deb -f "$web" Depends)
grep -q "abenteuer-data (= $version)" <<< "$web_depends" || fail "abenteuer-web does not depend on abenteuer-data (= $version)"
grep -qE '(^|, )emscripten \(= [^)]+\)' <<< "$(dpkg-deb -f "$web" Built-Using)" ||
  fail "abenteuer-web has no Built-Using for emscripten"
for name in $(sed -E 's/\([^)]*\)//g; s/[,|]/ /g' <<< "$depends, $web_depends"); do
  [ "$name" = abenteuer-data ] && continue
  dpkg-query -W "$name" > /dev/null 2>&1 || fail "dependency $name is not a package of this system"
done

echo "== hardening"
for program in "$root"/usr/lib/games/abenteuer/*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  name=$(basename "$program")
  dynamic=$(readelf -d "$program")
  headers=$(readelf -l "$program")
  symbols=$(readelf --dyn-syms -W "$program")
  before=$failures
  grep -qE 'BIND_NOW|FLAGS_1.*NOW' <<< "$dynamic" || fail "$name is not linked with BIND_NOW"
  grep -q GNU_RELRO <<< "$headers" || fail "$name has no read-only relocations"
  grep -q '__stack_chk_fail' <<< "$symbols" || fail "$name has no stack protector"
  [ "$failures" -eq "$before" ] && echo "$name: BIND_NOW, RELRO, stack protector"
done
# Fortification replaces only the calls whose bounds the compiler cannot
# prove safe, and the programs may well have none left (then no __*_chk
# symbol shows it): what must hold is that every unit is compiled with it.
compiles=$(grep -E ' -c [^ ]+\.cpp$' "$first/build.log" || true)
[ -n "$compiles" ] || fail "no compile command in the package build's log"
unfortified=$(grep -vE -- '-O2 .*-D_FORTIFY_SOURCE=[23]|-D_FORTIFY_SOURCE=[23] .*-O2' <<< "$compiles" |
  sed -E 's/.* -c ([^ ]+)$/\1/' || true)
[ -z "$unfortified" ] || fail "compiled without -O2 -D_FORTIFY_SOURCE: $unfortified"
[ -n "$compiles" ] && [ -z "$unfortified" ] &&
  echo "every unit ($(wc -l <<< "$compiles")) compiled with -O2 -D_FORTIFY_SOURCE"

echo "== software centre"
metainfo=$root/usr/share/metainfo/example.c_seed_39e53b08.abenteuer.metainfo.xml
appstreamcli validate --no-net "$metainfo" > "$work/appstream.txt" 2>&1 || true
cat "$work/appstream.txt"
grep -qE '^(E|W): ' "$work/appstream.txt" && fail "the metainfo has errors or warnings"
grep -q 'Validation was successful' "$work/appstream.txt" || fail "the metainfo does not validate"
grep -q '^Comment=.*Das Licht von Möwenstein' "$root/usr/share/applications/abenteuer.desktop" ||
  fail "the desktop entry does not name the story"
grep -qx 'Exec=/usr/games/abenteuer' "$root/usr/share/applications/abenteuer.desktop" ||
  fail "the desktop entry does not start /usr/games/abenteuer"
for program in abenteuer abenteuer-text abenteuer-check; do
  grep -q "<binary>$program</binary>" "$metainfo" || fail "the metainfo does not provide $program"
done
built_using=$(dpkg-deb -f "$data" Built-Using)
echo "Built-Using: $built_using"
for font in fonts-blankenburg fonts-dejavu; do
  grep -qE "(^|, )$font \\(= [^)]+\\)" <<< "$built_using" ||
    fail "abenteuer-data has no Built-Using for $font"
done
cmp -s debian/copyright dist/copyright || fail "debian/copyright and dist/copyright differ"

echo "== install and purge in a scratch dpkg root"
droot=$work/dpkg-root
mkdir -p "$droot/var/lib/dpkg/info" "$droot/var/lib/dpkg/updates"
touch "$droot/var/lib/dpkg/status"
dpkg_root() { dpkg --root="$droot" --force-not-root --force-depends --force-script-chrootless "$@"; }
dpkg_root -i "$data" "$game" "$web" > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }
[ -x "$droot/usr/games/abenteuer" ] || fail "the installed root has no launcher"
dpkg_root --purge abenteuer abenteuer-web abenteuer-data >> "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --purge"; }
left=$(cd "$droot" && find . -mindepth 1 -path ./var/lib/dpkg -prune -o -print | grep -vx -e ./var -e ./var/lib || true)
[ -z "$left" ] || fail "purging left: $left"

echo "== clean"
# debian/rules clean takes the tree back to the checkout: the world's made
# pictures, fonts and music included.
(cd "$first/abenteuer" && debian/rules clean) > "$work/clean.log" 2>&1 || fail "debian/rules clean"
diff -r -q "$checkout" "$first/abenteuer" || fail "debian/rules clean leaves the tree changed"

echo "== the source package of a checkout in use"
# After ./run-game.sh or ./run-tests.sh a checkout holds builds, the made
# world and the browser tests' tools: none of it is source, and making the
# source package leaves all of it where it was.
used=$work/used/abenteuer
mkdir -p "$work/used"
cp -a "$checkout" "$used"
leftovers=(build/CMakeCache.txt build-sanitize/abenteuer gfx/orte/hafen.bmp font/chiller.pcx
           sound/music/journey_01.wav web/tests/node_modules/puppeteer-core/package.json
           obj-x86_64-linux-gnu/Makefile debian/made-world/gfx/orte/hafen.bmp)
for file in "${leftovers[@]}"; do mkdir -p "$used/$(dirname "$file")" && echo made > "$used/$file"; done
if (cd "$used" && dpkg-buildpackage -S -us -uc -d) > "$work/source.log" 2>&1; then
  tar -tf "$work"/used/*.tar.* > "$work/source-files.txt"
  for file in "${leftovers[@]}"; do
    if grep -q -- "/$file\$" "$work/source-files.txt"; then fail "the source package holds $file"; fi
  done
  for file in gfx/orte/hafen.bmp font/chiller.pcx sound/music/journey_01.wav build/CMakeCache.txt; do
    [ -f "$used/$file" ] || fail "making the source package removed $file from the checkout"
  done
  lintian -E -I -L +pedantic "$work"/used/*.dsc > "$work/source-lintian.txt" 2>&1 || true
  cat "$work/source-lintian.txt"
  if grep -E '^(E|W): ' "$work/source-lintian.txt"; then fail "lintian on the source package"; fi
else
  tail -n 20 "$work/source.log" >&2
  fail "dpkg-buildpackage -S in a checkout in use"
fi

echo "== the launcher of the packages"
if [ -n "$launcher" ]; then
  launcher_status=0
  wait "$launcher" || launcher_status=$?
  cat "$work/launcher.txt"
  [ "$launcher_status" -eq 0 ] || fail "the launcher tests on the packages"
else
  fail "$test_install is not built (run scripts/setup.sh first)"
fi

wait "$second_build" || exit 1
echo "== reproducibility"
if [ "$(debs_in "$first")" != "$(debs_in "$second")" ]; then
  fail "the two builds made different packages: $(debs_in "$first" | xargs) / $(debs_in "$second" | xargs)"
fi
for deb in $(debs_in "$first"); do
  if cmp -s "$first/$deb" "$second/$deb"; then
    echo "same: $deb"
  else
    fail "$deb differs between the two builds; the files that differ:"
    for build in "$first" "$second"; do
      dpkg-deb -R "$build/$deb" "$work/unpacked/$(basename "$build")/$deb"
    done
    diff -r -q "$work/unpacked/"{"$(basename "$first")","$(basename "$second")"}"/$deb" >&2 || true
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "$failures package check(s) failed" >&2
  exit 1
fi
echo "All package checks passed."
