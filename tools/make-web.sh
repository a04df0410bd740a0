#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# Builds Tessel for web browsers into build-web/site/ (index.html beside its
# files: a static folder any web server can host) and
# build-web/tessel-VERSION-web.zip of the same files, for game hosting sites.
# Installs what it needs first (emscripten through tools/install-deps.sh --web)
# and fetches Debian's sources of the libraries it compiles
# (tools/make-web-sources.sh). A second run rebuilds only what changed.
#
#   bash tools/make-web.sh
#   python3 -m http.server -d build-web/site 8000   # then open http://localhost:8000/
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --web
bash tools/make-web-sources.sh
# Debian's emscripten finds its JavaScript helpers (acorn) through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# Debian's emscripten comes with its system libraries already built (its
# cache in /usr/share/emscripten is complete and read-only): nothing is built
# into a cache on the first use.
build=build-web/build
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/web-toolchain.cmake -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$build" -j"$(nproc)" --target site

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"

# tessel.wasm holds the libraries of tools/make-web-sources.sh besides
# Tessel's own code. Their notices go into the site's licences/, with
# Tessel's and its fonts'. SDL is under the LGPL and libmad under the GPL,
# which ask that whoever passes the page on offers the libraries' sources
# too: build-web/tessel-VERSION-web-sources.tar holds Debian's source
# packages exactly as the build took them, to publish beside the page.
sources=build-web/sources
licences=build-web/site/licences
mkdir -p "$licences"
cp LICENSE "$licences/Tessel.txt"
cp tessel/fonts-LICENSE-*.txt "$licences/"
{
  echo "Tessel $version in a web browser, and what it is made of."
  echo
  echo "Tessel's own code, pictures, sounds and music: MIT (Tessel.txt)."
  echo "Its fonts: Liberation Sans (OFL-1.1) and DejaVu Sans (Bitstream Vera),"
  echo "their licences in fonts-LICENSE-*.txt."
  echo
  echo "Compiled into tessel.wasm, from Debian's source packages:"
  while IFS='|' read -r package built licence name; do
    printf '  %-24s %-34s %s\n' "$name" "$package $built" "$licence"
  done < "$sources/libraries"
  printf '  %-24s %-34s %s\n' "stb_image" "libstb-dev (a header)" "MIT or public domain"
  echo
  echo "Each library's copyright and licence is in the file of its package's name."
  echo "The sources of the libraries as built are published with the page, as"
  echo "tessel-$version-web-sources.tar (Debian's source packages: the .dsc with"
  echo "its tarballs); Tessel's own is tessel-$version.tar.gz."
} > "$licences/README.txt"
tar_files=()
while IFS='|' read -r package built licence name; do
  if [ -f "$sources/$package/debian/copyright" ]; then
    cp "$sources/$package/debian/copyright" "$licences/$package.txt"
  else
    # Unpacked without Debian's part (tools/make-web-sources.sh): upstream's own.
    ls "$sources/$package"/COPYRIGHT "$sources/$package"/COPYING 2>/dev/null | xargs cat > "$licences/$package.txt"
  fi
  tar_files+=("$package")
done < "$sources/libraries"
sed -n '/^This software is available under 2 licenses/,/^\*\//p' /usr/include/stb/stb_image.h > "$licences/stb_image.txt"
epoch="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}"
tar --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner --mode=go=rX,u+rw \
  -cf "build-web/tessel-$version-web-sources.tar" -C build-web/apt/downloads "${tar_files[@]}"

# Last, as it lists and digests every file: the service worker that keeps
# the site for play without a network, versioned with this build.
python3 tools/make_web_offline.py build-web/site "$version"

zip="build-web/tessel-$version-web.zip"
bash tools/zip-folder.sh "$zip" build-web/site
echo "Browser version: build-web/site/ and $zip; the libraries' sources: build-web/tessel-$version-web-sources.tar"
