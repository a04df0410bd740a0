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

exec ./build/tessel
