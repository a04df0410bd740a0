#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# Builds Tessel and starts it from the repository root, where tessel/ is. The
# first run installs what is missing and configures the build; after that it
# only rebuilds what changed, and looks at the packages again only when
# something is missing: when the build fails, or libsdl1.2-compat is gone.
set -euo pipefail
cd "$(dirname "$0")/.."

build() {
  cmake --build build -j"$(nproc)" --target tessel
}

if [ ! -f build/CMakeCache.txt ]; then
  bash tools/install-deps.sh
  # Ninja finds that nothing changed in a fraction of the time make takes.
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_BUILD_TESTS=OFF >/dev/null
fi
if ! build; then
  # A package removed since the last build, or a change that needs one.
  bash tools/install-deps.sh
  cmake -S . -B build >/dev/null
  build
fi
if [ "${TESSEL_SDL:-compat}" != classic ] && ! compgen -G '/usr/lib/*/sdl12-compat/libSDL-1.2.so.0' >/dev/null; then
  bash tools/install-deps.sh
fi

# The launcher runs the game on libsdl1.2-compat (SDL 1.2 on SDL 2): it
# presents through the graphics card where there is one (without one the game
# has SDL 2 draw into the window's shared memory), runs on X11 and Wayland,
# and reads gamepads by where their buttons sit. TESSEL_SDL=classic keeps the classic
# SDL 1.2 the game was built with. The first start names the player's music
# folder in tessel/mediasettings.dat (see the README, Your music).
exec build/tessel-launcher
