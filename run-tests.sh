#!/usr/bin/env bash
# Installs and builds what is missing, then runs every test, each that draws
# on a virtual display of its own: once in the normal build, once in the build
# with AddressSanitizer and UndefinedBehaviorSanitizer; and beside them the
# checks of the Debian packages.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh sanitize
export ASAN_OPTIONS=abort_on_error=0:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The packages are built twice from a copy of the checkout, checked with
# lintian, installed into scratch roots and their launcher tried on a
# display of its own. Those builds keep both cores busy for minutes, while
# the tests mostly wait: at a lower priority they take only the time the
# tests leave, and the tests that play against their time limits are not
# starved.
package_log=$(mktemp)
trap 'rm -f "$package_log"' EXIT
nice -n 10 scripts/test-package.sh > "$package_log" 2>&1 & package=$!
# Both builds' suites at the same time, each as many programs at once as
# there are cores: no two test programs share a display, and most of
# their time is waiting (pauses, fades, the real game at its own pace). More
# than that starves the tests that play the real game against their time
# limits on a busy machine.
jobs=$(nproc)
suite() { (cd "$1" && ctest --output-on-failure -j"$jobs" > ctest.log 2>&1); }
suite build & normal=$!
suite build-sanitize & sanitized=$!
# Raises the priority of a process and of all it has started.
renice_tree() {
  renice -n "$1" -p "$2" > /dev/null 2>&1 || return 0
  for child in $(pgrep -P "$2"); do renice_tree "$1" "$child"; done
}
failed=0
wait "$normal" || failed=1
# The normal build's suite is over and its cores are free: from now on the
# package checks get their share of them, or they would be the last to end.
# (Only root may raise a priority; anyone else keeps the lower one.)
renice_tree 0 "$package"
# and may start their second build now, beside the first one's end.
kill -USR1 "$package" 2> /dev/null || true
wait "$sanitized" || failed=1
cat build/ctest.log build-sanitize/ctest.log
wait "$package" || failed=1
cat "$package_log"
[ "$failed" -eq 0 ]
