#!/usr/bin/env bash
# Installs and builds what is missing, then runs every test, each on a
# virtual display of its own.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cd build
ctest --output-on-failure -j"$(nproc)"
