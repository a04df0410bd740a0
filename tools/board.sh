#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# Runs the world table on this machine: installs what it needs, builds the
# game (which verifies every run), the browser version and the board, and
# serves both on http://127.0.0.1:8080/, the runs in SQLite in board-data/.
#
#   bash tools/board.sh                 # everything
#   bash tools/board.sh --no-web        # the board alone, without the browser version
#   bash tools/board.sh --listen 127.0.0.1:9000 --jobs 1   # any of tessel-board's options
#
# Ctrl-C stops it; the runs stay in board-data/ for the next start.
set -euo pipefail
cd "$(dirname "$0")/.."

web=1
options=()
for word in "$@"; do
  if [ "$word" = --no-web ]; then web=0; else options+=("$word"); fi
done

bash tools/install-deps.sh --board
if [ ! -f build/CMakeCache.txt ]; then
  bash tools/install-deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_BUILD_TESTS=OFF >/dev/null
elif ! grep -q '^HTTPLIB_FOUND:INTERNAL=1' build/CMakeCache.txt; then
  # Configured before the board's libraries were there: look again.
  cmake -S . -B build >/dev/null
fi
cmake --build build -j"$(nproc)" --target tessel tessel-board

site=()
if [ "$web" = 1 ]; then
  bash tools/make-web.sh
  site=(--site build-web/site)
fi
# Started here, where the game's data folder is: the verifiers read the
# squares' sizes from it.
exec build/board/tessel-board --listen 127.0.0.1:8080 --data board-data --verifier build/tessel \
  "${site[@]}" "${options[@]}"
