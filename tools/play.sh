#!/usr/bin/env bash
# Builds Tessel and starts it from the repository root, where tessel/ is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target tessel

# The first start scans the folder named on line 2 of tessel/mediasettings.dat
# for .mp3 and .ogg files. Without that file, name the player's music folder,
# or else the game's own tracks.
if [ ! -f tessel/mediasettings.dat ]; then
  music=""
  if command -v xdg-user-dir >/dev/null 2>&1; then
    music="$(xdg-user-dir MUSIC 2>/dev/null || true)"
    # With no music folder set up it answers with the home folder itself,
    # which is no music folder to walk.
    if [ "$music" = "${HOME:-}" ] || [ ! -d "$music" ]; then
      music=""
    fi
  fi
  if [ -z "$music" ] && [ -n "${HOME:-}" ] && [ -d "$HOME/Music" ]; then
    music="$HOME/Music"
  fi
  if [ -z "$music" ]; then
    music="$(pwd)/tessel/music"
  fi
  printf 'Tessel music folder: line 2 is scanned at the first start\r\n%s\r\n' "$music" \
    > tessel/mediasettings.dat
fi

# On a desktop the game runs on libsdl1.2-compat (SDL 1.2 on SDL 2, installed
# above beside the classic library): it presents through the graphics card
# where there is one (without one the game has SDL 2 draw into the window's
# shared memory), runs on X11 and Wayland, and reads gamepads through SDL 2's
# controller database. It is picked through the library path. TESSEL_SDL=classic keeps
# the classic SDL 1.2 the game was built with.
if [ "${TESSEL_SDL:-compat}" != classic ]; then
  compat=""
  for folder in /usr/lib/*/sdl12-compat; do
    [ -e "$folder/libSDL-1.2.so.0" ] && compat="$folder" && break
  done
  if [ -n "$compat" ]; then
    export LD_LIBRARY_PATH="$compat${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
    export SDL12COMPAT_USE_GAME_CONTROLLERS="${SDL12COMPAT_USE_GAME_CONTROLLERS:-1}"
    # sharp pixels wherever the library itself stretches the picture
    export SDL12COMPAT_SCALE_METHOD="${SDL12COMPAT_SCALE_METHOD:-nearest}"
  else
    echo "play.sh: libsdl1.2-compat not found; using the classic SDL 1.2" >&2
  fi
fi

exec ./build/tessel
