#!/usr/bin/env bash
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
zip="build-web/tessel-$version-web.zip"
python3 tools/make_zip.py "$zip" build-web/site
echo "Browser version: build-web/site/ and $zip"
