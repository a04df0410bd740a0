#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# Cross-compiles Tessel and its unit tests for 32-bit ARM (Debian armel, the
# closest Debian has to the handheld) and runs the tests under qemu-user.
# Installs the host tools and makes the armel sysroot first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --arm
bash tools/make-armel-sysroot.sh
cmake -S . -B build-armel/build -DCMAKE_TOOLCHAIN_FILE=cmake/armel-toolchain.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_BUILD_TESTS=ON >/dev/null
cmake --build build-armel/build -j"$(nproc)"
cd build-armel/build
# CTest runs each test through tools/qemu-armel.sh. The end-to-end tests drive
# the real game in an X window of this machine, so they stay x86-64 only.
ctest -j"$(nproc)" -LE e2e --output-on-failure
