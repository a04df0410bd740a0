#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# Makes what a handheld owner copies to the SD card: the folder
# build-handheld/tessel/ (tessel.gpe, the data folder tessel/, the menu's icon
# tessel.png and INSTALL.txt) and build-handheld/tessel-VERSION-handheld.zip
# of it. The layout is checked before the .zip is made.
#
# The program is cross-built for 32-bit ARM with Debian's armel cross
# compiler against the sysroot of tools/make-armel-sysroot.sh, and answers
# --version under qemu-user for the check. With the handheld's own toolchain
# and libraries it is the same command with another compiler: name a CMake
# toolchain file for them (compiler, sysroot) and the check leaves out the run:
#
#   TESSEL_HANDHELD_TOOLCHAIN=/path/to/handheld.cmake bash tools/make-handheld-bundle.sh
set -euo pipefail
cd "$(dirname "$0")/.."

toolchain="${TESSEL_HANDHELD_TOOLCHAIN:-}"
run_with=(--no-run)
if [ -z "$toolchain" ]; then
  bash tools/install-deps.sh --arm
  bash tools/make-armel-sysroot.sh
  toolchain=cmake/armel-toolchain.cmake
  run_with=(tools/qemu-armel.sh build-armel/sysroot)
fi
build=build-handheld/build
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DTESSEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target tessel

bundle=build-handheld/tessel
rm -rf "$bundle"
cmake --install "$build" --component handheld --prefix "$bundle" >/dev/null
strip="$(sed -n 's/^CMAKE_STRIP:FILEPATH=//p' "$build/CMakeCache.txt")"
[ -z "$strip" ] || "$strip" "$bundle/tessel.gpe"

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
python3 tests/package/check_package.py bundle-folder "$bundle" . "$version" "${run_with[@]}"
zip="tessel-$version-handheld.zip"
bash tools/zip-folder.sh "build-handheld/$zip" "$bundle" tessel
echo "Handheld bundle: $bundle/ and build-handheld/$zip"
