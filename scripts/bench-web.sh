#!/usr/bin/env bash
# Times the web front end in headless Chromium on a local static server:
# from the navigation to the first intro page, and from Enter to the new
# place drawn, early and late in the walkthrough and after 2,000 moves, the
# bytes a walkthrough transfers, and the first page on a slow link (medians
# of five pages).
# Needs the build's site (scripts/setup.sh makes it) and the test's npm
# packages (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
site=${1:-build/site}
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), load:$(cut -d' ' -f1-3 /proc/loadavg)"
NODE_PATH=web/tests/node_modules exec node web/tests/bench.js "$site" .
