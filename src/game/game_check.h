// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The state check a replay keeps after every frame, and the end it keeps
// once the game is over: what recording writes and watching compares.
#pragma once
#include <SDL.h>

#include "store/replay_file.h"

// A check of everything that decides how the game goes on: the players, the
// squares, the power-ups, the counters, the speeds and the random numbers.
Uint32 game_check();

// The end the game has reached as it stands, after `frames` frames.
ReplayEnd game_end(int frames);
