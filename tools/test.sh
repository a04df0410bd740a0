#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# Builds Tessel and runs the whole test suite three times: as the game is
# built, with clang's AddressSanitizer and UndefinedBehaviorSanitizer watching
# every step, and cross-built for 32-bit ARM under qemu-user, where the files
# the game writes must come out byte for byte as on x86-64; then builds the
# browser version and drives it in headless Chromium. Installs what it needs
# first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --sanitize --package --fixtures --release
jobs="$(nproc)"

echo "== tests: the game as it is built"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_BUILD_TESTS=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest -j"$jobs" --output-on-failure)

echo "== tests: under the sanitizers"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DTESSEL_SANITIZE=ON -DTESSEL_BUILD_TESTS=ON -DTESSEL_BUILD_FUZZ=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ctest -j"$jobs" --output-on-failure)

echo "== tests: cross-built for 32-bit ARM, under qemu-user"
bash tools/test-arm.sh

echo "== tests: the browser version, in headless Chromium"
bash tools/install-deps.sh --web-test
bash tools/make-web.sh
/usr/bin/python3 tests/web/test_web.py
