#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# Makes the Debian package of Tessel, build-deb/package/tessel_VERSION_ARCH.deb:
# the game built as Debian builds its packages (dpkg-buildflags: optimised,
# hardened), packed by `cpack -G DEB` (cmake/debian-package.cmake), then
# checked: control fields, files, the program's --version, the desktop entry
# and metadata, and lintian. Installs what it needs first.
#
#   sudo dpkg -i build-deb/package/tessel_*.deb && sudo apt-get install -f
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# "None": no build type's flags of CMake's own, only Debian's.
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=None -DTESSEL_BUILD_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build-deb -j"$(nproc)" --target tessel
rm -rf build-deb/package
(cd build-deb && cpack -G DEB -B package >/dev/null)
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-deb/CMakeCache.txt)"
deb="$(ls build-deb/package/tessel_*.deb)"
python3 tests/package/check_package.py deb-file "$deb" . "$version"
echo "Debian package: $deb"
