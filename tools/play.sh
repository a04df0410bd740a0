#!/usr/bin/env bash
# Builds Tessel and starts it from the repository root, where tessel/ is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target tessel
exec ./build/tessel
