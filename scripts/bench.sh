#!/usr/bin/env bash
# Builds the benchmarks into build-bench/ and runs them on a private virtual
# display. Ends with a table of each figure beside its bare baseline.
# Arguments go to the benchmark program (for example
# --benchmark_filter=redraw); the build folder can be chosen with
# BENCH_BUILD_DIR. The whole run takes a few minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DABENTEUER_BENCH=ON \
      -DABENTEUER_TESTS=OFF >/dev/null
cmake --build "$build" --target abenteuer_bench -j"$(nproc)"
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), load:$(cut -d' ' -f1-3 /proc/loadavg)"
exec tests/with-display.sh "$build/bench/abenteuer_bench" --benchmark_color=false \
     --benchmark_out="$build/bench.json" --benchmark_out_format=json "$@"
