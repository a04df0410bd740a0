// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#pragma once
#include <SDL.h>

// Chooses the game mode and plays one game; after the game it closes too, so
// every game ends back in the title menu.
void run_mode_select();

// One game of `mode` (a GameMode) as the player starts it: recorded and kept
// as the last replay, then its end shown (name entry, the results).
void play_game(Uint8 mode);
