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
bash tools/install-deps.sh --sanitize --package --fixtures --release --board
jobs="$(nproc)"

# A build folder's tests: first all but the end-to-end cases, as many at once
# as there are cores; then the end-to-end cases, twice as many at once: each
# spends most of its time waiting for the game's frames (about a quarter of a
# core each, measured). Both runs go to the end; a failure in either fails.
run_tests() {
  local status=0
  (cd "$1" && ctest -j"$jobs" -LE e2e --output-on-failure) || status=1
  (cd "$1" && ctest -j"$((2 * jobs))" -L e2e --output-on-failure) || status=1
  return "$status"
}

echo "== tests: the game as it is built"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_BUILD_TESTS=ON >/dev/null
cmake --build build -j"$jobs"
run_tests build

echo "== tests: under the sanitizers"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DTESSEL_SANITIZE=ON -DTESSEL_BUILD_TESTS=ON -DTESSEL_BUILD_FUZZ=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
run_tests build-sanitize

echo "== tests: cross-built for 32-bit ARM, under qemu-user"
bash tools/test-arm.sh

echo "== tests: the browser version, in headless Chromium"
bash tools/install-deps.sh --web-test
bash tools/make-web.sh
/usr/bin/python3 tests/web/test_web.py
