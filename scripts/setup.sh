#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks and builds the game into
# build/.
#
#   scripts/setup.sh game      only what building and playing need: the game
#                              and its world (./run-game.sh)
#   scripts/setup.sh web       only what the website needs: the game's
#                              packages and emscripten, then the shipped
#                              world's site in build/site/, no tests
#   scripts/setup.sh           everything: tests, tools, the package's tools
#   scripts/setup.sh sanitize  everything, and a second build with the
#                              sanitizers, made by clang, into build-sanitize/
#                              (./run-tests.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-all}

game_packages=(g++ make cmake pkg-config liballegro4-dev libfreetype-dev libedit-dev libpng-dev libvorbis-dev
               fonts-blankenburg fonts-dejavu-core)
test_packages=(libgtest-dev libx11-dev libxext-dev libxtst-dev xvfb xauth xdotool
               x11-xserver-utils imagemagick graphviz valgrind gdb libbenchmark-dev dpkg-dev
               build-essential debhelper ninja-build lintian appstream clang libclang-rt-14-dev
               emscripten chromium)
packages=("${game_packages[@]}")
case "$mode" in
  game) ;;
  web) packages+=(emscripten) ;;
  *) packages+=("${test_packages[@]}") ;;
esac
# The browser tests run in node and come from the npm registry: a machine
# without them gets Debian's (node 18, which the lock file's pins accept).
if [ "$mode" != game ] && [ "$mode" != web ]; then
  command -v node > /dev/null || packages+=(nodejs)
  command -v npm > /dev/null || packages+=(npm)
fi
# One question to dpkg for all of them.
missing=()
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
for p in "${packages[@]}"; do
  grep -qx "$p install ok installed" <<<"$installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The browser tests' driver and checker, from the npm registry, as the lock
# file pins them.
lock=web/tests/package-lock.json
if [ "$mode" != game ] && [ "$mode" != web ] &&
   [ ! web/tests/node_modules/.package-lock.json -nt "$lock" ]; then
  npm ci --prefix web/tests --no-audit --no-fund
fi

jobs=$(nproc)
if [ "$mode" = game ] || [ "$mode" = web ]; then
  targets=(abenteuer abenteuer-text abenteuer-check)
  [ "$mode" = game ] || targets=(web_site)
  # Asking cmake and make whether anything changed takes seconds, a later
  # ./run-game.sh none: nothing is built when no file of the checkout is
  # newer than the stamp the last such build left (its start), and what
  # it made is there. The world's pictures, fonts and music are made into
  # the checkout, after the stamp.
  stamp=build/.built-$mode
  made=(build/abenteuer build/text/abenteuer-text build/abenteuer-check gfx/splash/title.bmp
        font/chiller.pcx font/oldenglish.pcx sound/music/journey_01.wav)
  [ "$mode" = game ] || made=(build/site/index.html build/site/abenteuer.wasm)
  up_to_date=false
  if [ -f "$stamp" ] && ls "${made[@]}" >/dev/null 2>&1; then
    newer=$(find . -mindepth 1 \( -name .git -o -path './build*' -o -path ./gfx -o -path ./font \
      -o -path ./sound -o -name node_modules \) -prune -o -newer "$stamp" -print -quit)
    [ -z "$newer" ] && up_to_date=true
  fi
  if [ "$up_to_date" = false ]; then
    mkdir -p build
    touch "$stamp.next"
    # A build that the tests made before keeps its tests; a new one starts
    # without them, as their libraries may not be installed.
    options=()
    [ -f build/CMakeCache.txt ] || options=(-DABENTEUER_TESTS=OFF)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
    cmake --build build -j"$jobs" --target "${targets[@]}"
    mv "$stamp.next" "$stamp"
  fi
  exit 0
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DABENTEUER_TESTS=ON
cmake --build build -j"$jobs"
if [ "$mode" = sanitize ]; then
  # Clang's sanitizer runtime: GCC 12's copies with memmove a byte at a
  # time, and the library's blits all go through it.
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DABENTEUER_SANITIZE=ON \
    -DCMAKE_CXX_COMPILER=clang++
  cmake --build build-sanitize -j"$jobs"
fi
