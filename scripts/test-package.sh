#!/usr/bin/env bash
# Builds the Debian packages twice, in two folders at two times, from a copy
# of this checkout, and checks them: byte-identical .deb files, lintian's
# verdict, the files each package holds, the dependencies, the hardening,
# the software centre's metadata, an install and a purge in a scratch dpkg
# root that leave nothing behind, and the launcher of the unpacked packages
# (the launcher tests of build/tests/test_install on a virtual display).
#
#   scripts/test-package.sh        (after scripts/setup.sh has built build/)
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d "${TMPDIR:-/tmp}/abenteuer-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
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
  copy_checkout "$dir/abenteuer"
  echo "== building the packages in $dir"
  if ! (cd "$dir/abenteuer" && env "$@" dpkg-buildpackage -us -uc -b -j"$(nproc)") \
    > "$dir/build.log" 2>&1; then
    tail -n 40 "$dir/build.log" >&2
    echo "FAILED: dpkg-buildpackage in $dir (log above)" >&2
    exit 1
  fi
}

debs_in() { (cd "$1" && ls -- *.deb); }

files_of() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' | sort; }

first=$work/first
second=$work/a-second-folder
build_packages "$first"
build_packages "$second" TZ=Pacific/Auckland LC_ALL=C.UTF-8

echo "== reproducibility"
if [ "$(debs_in "$first")" != "$(debs_in "$second")" ]; then
  fail "the two builds made different packages: $(debs_in "$first" | xargs) / $(debs_in "$second" | xargs)"
fi
for deb in $(debs_in "$first"); do
  if cmp -s "$first/$deb" "$second/$deb"; then
    echo "same: $deb"
  else
    fail "$deb differs between the two builds"
    diff <(files_of "$first/$deb") <(files_of "$second/$deb") >&2 || true
  fi
done

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
game=$first/$(cd "$first" && ls abenteuer_"$version"_*.deb)
data=$first/abenteuer-data_${version}_all.deb
[ -f "$data" ] || fail "no abenteuer-data package"
ls "$first"/abenteuer-dbgsym_"$version"_*.deb > /dev/null 2>&1 || fail "no debug-symbols package"
for deb in "$first"/*.deb; do
  ar t "$deb" | grep -qx 'data.tar.xz' || fail "$(basename "$deb") is not compressed with xz"
done

echo "== lintian"
lintian -E -I -L +pedantic --tag-display-limit 0 "$first"/*.changes > "$work/lintian.txt" 2>&1 || true
cat "$work/lintian.txt"
if grep -E '^(E|W): ' "$work/lintian.txt"; then fail "lintian reports errors or warnings"; fi

echo "== contents"
# The two packages together hold what the build installed, the copyright
# that debian/copyright replaces aside; each package has its own docs.
installed=$(cd "$first/abenteuer/debian/tmp" && find . ! -type d | sed 's|^\./||' |
  grep -vx 'usr/share/doc/abenteuer/copyright' | sort)
packaged=$( (files_of "$game"; files_of "$data") | grep -v '^usr/share/doc/' | sort)
[ "$installed" = "$packaged" ] || {
  fail "the packages do not hold exactly what the build installed"
  diff <(echo "$installed") <(echo "$packaged") >&2 || true
}
files_of "$data" | grep -v -e '^usr/share/games/abenteuer/' -e '^usr/share/doc/abenteuer-data/' &&
  fail "abenteuer-data holds files outside the world and its docs"
files_of "$game" | grep '^usr/share/games/' && fail "abenteuer holds world files"
for f in usr/games/abenteuer usr/lib/games/abenteuer/abenteuer \
  usr/lib/games/abenteuer/abenteuer-check usr/share/man/man6/abenteuer.6.gz \
  usr/share/applications/abenteuer.desktop \
  usr/share/metainfo/example.c_seed_39e53b08.abenteuer.metainfo.xml \
  usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/abenteuer.png \
  usr/share/doc/abenteuer/copyright usr/share/doc/abenteuer/changelog.gz; do
  files_of "$game" | grep -qx "$f" || fail "abenteuer lacks $f"
done
for f in data/level.dat data/npc.dat data/intro.ini font/chiller.pcx font/oldenglish.pcx \
  gfx/splash/title.bmp sound/music/journey_01.wav; do
  files_of "$data" | grep -qx "usr/share/games/abenteuer/$f" || fail "abenteuer-data lacks $f"
done
[ "$(dpkg-deb -f "$data" Architecture)" = all ] || fail "abenteuer-data is not Architecture: all"

echo "== dependencies"
depends=$(dpkg-deb -f "$game" Depends)
echo "Depends: $depends"
grep -q "abenteuer-data (= $version)" <<< "$depends" || fail "abenteuer does not depend on abenteuer-data (= $version)"
grep -qE '(^|, )liballegro4\.4( |,|$)' <<< "$depends" || fail "abenteuer does not depend on liballegro4.4"
for name in $(sed -E 's/\([^)]*\)//g; s/[,|]/ /g' <<< "$depends"); do
  [ "$name" = abenteuer-data ] && continue
  dpkg-query -W "$name" > /dev/null 2>&1 || fail "dependency $name is not a package of this system"
done

echo "== scratch root"
root=$work/root
for deb in "$game" "$data"; do dpkg-deb -x "$deb" "$root"; done

echo "== hardening"
for program in "$root"/usr/lib/games/abenteuer/*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  name=$(basename "$program")
  readelf -d "$program" | grep -qE 'BIND_NOW|FLAGS_1.*NOW' || fail "$name is not linked with BIND_NOW"
  readelf -l "$program" | grep -q GNU_RELRO || fail "$name has no read-only relocations"
  readelf --dyn-syms -W "$program" | grep -q '__stack_chk_fail' || fail "$name has no stack protector"
  readelf --dyn-syms -W "$program" | grep -qE ' __[a-z_]+_chk(@|$)' || fail "$name has no fortified functions"
  echo "$name: BIND_NOW, RELRO, stack protector, fortify"
done

echo "== software centre"
metainfo=$root/usr/share/metainfo/example.c_seed_39e53b08.abenteuer.metainfo.xml
appstreamcli validate --no-net "$metainfo" > "$work/appstream.txt" 2>&1 || true
cat "$work/appstream.txt"
grep -qE '^(E|W): ' "$work/appstream.txt" && fail "the metainfo has errors or warnings"
grep -q 'Validation was successful' "$work/appstream.txt" || fail "the metainfo does not validate"
grep -q '^Comment=.*Das Licht von Möwenstein' "$root/usr/share/applications/abenteuer.desktop" ||
  fail "the desktop entry does not name the story"

echo "== install and purge in a scratch dpkg root"
droot=$work/dpkg-root
mkdir -p "$droot/var/lib/dpkg/info" "$droot/var/lib/dpkg/updates"
touch "$droot/var/lib/dpkg/status"
dpkg_root() { dpkg --root="$droot" --force-not-root --force-depends --force-script-chrootless "$@"; }
dpkg_root -i "$data" "$game" > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }
[ -x "$droot/usr/games/abenteuer" ] || fail "the installed root has no launcher"
dpkg_root --purge abenteuer abenteuer-data >> "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --purge"; }
left=$(cd "$droot" && find . -mindepth 1 -path ./var/lib/dpkg -prune -o -print | grep -vx -e ./var -e ./var/lib || true)
[ -z "$left" ] || fail "purging left: $left"

echo "== the launcher of the packages"
test_install=build/tests/test_install
if [ -x "$test_install" ]; then
  ABENTEUER_INSTALLED_ROOT=$root tests/with-display.sh "$test_install" \
    --gtest_filter='Installed.Launcher*' || fail "the launcher tests on the packages"
else
  fail "$test_install is not built (run scripts/setup.sh first)"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures package check(s) failed" >&2
  exit 1
fi
echo "All package checks passed."
