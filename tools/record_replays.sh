#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# Records the replay corpus again from scripted play: bash tools/record_replays.sh [script...]
# Builds the recorder in build/, which plays each script's games headless on
# the virtual clock (tests/replays/record_replays.cpp) and keeps the first
# game that shows what the script is for, as tests/replays/<script>.txt. The
# power-up game becomes the demo the game ships, tessel/demo.txt. Needed only
# when play changes on purpose: the corpus test then names the replays whose
# game is no longer the one recorded.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_BUILD_TESTS=ON >/dev/null
cmake --build build -j2 --target tessel_record_replays
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/tests/tessel_record_replays tests/replays "$@"
cp tests/replays/extended-every-power-up.txt tessel/demo.txt
