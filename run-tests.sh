#!/usr/bin/env bash
# Installs and builds what is missing, then runs every test, each on a
# virtual display of its own: once in the normal build, once in the build
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh sanitize
export ASAN_OPTIONS=abort_on_error=0:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
(cd build && ctest --output-on-failure -j"$(nproc)")
cd build-sanitize
ctest --output-on-failure -j"$(nproc)"

# The Debian packages: built twice and compared, checked with lintian,
# installed into scratch roots and their launcher tried. A step of its own
# after the unit tests.
cd "$(dirname "$(readlink -f "$0")")"
scripts/test-package.sh
