#!/usr/bin/env bash
# Builds and runs the frame benchmarks (headless).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --bench
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTESSEL_BUILD_TESTS=OFF -DTESSEL_BUILD_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" --target tessel_bench
./build-bench/bench/tessel_bench "$@"
