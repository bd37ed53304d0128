#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks and builds the game into
# build/ (and, with "sanitize", a second build with the sanitizers into
# build-sanitize/).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake make pkg-config liballegro4-dev libgtest-dev libfreetype-dev
          fonts-blankenburg fonts-dejavu-core xvfb xauth xdotool x11-xserver-utils
          imagemagick graphviz valgrind libbenchmark-dev dpkg-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
if [ "${1:-}" = "sanitize" ]; then
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DABENTEUER_SANITIZE=ON
  cmake --build build-sanitize -j"$jobs"
fi
