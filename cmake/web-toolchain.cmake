# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# The browser build (tools/make-web.sh): Debian's emscripten, and nothing of
# the host's. CMakeLists.txt takes its web branch (cmake/web.cmake) under it:
# the libraries come from Debian's sources compiled here, never from the
# host's pkg-config, and there are no tests and no X11.
set(TESSEL_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Where emscripten is installed")
include("${TESSEL_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
