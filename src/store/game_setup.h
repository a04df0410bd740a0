// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// What a game starts from, as plain data: everything besides the players'
// input that decides how a game goes. A replay keeps it (store/replay_file.h);
// the game reads it from play's globals and applies it (game/game_setup.h).
// A new value that shapes play is added here, to those two functions and to
// the replay file's one reader and writer of the setup.
#pragma once
#include <SDL.h>

// The speeds that shape play, in the settings' order: default, X, B, Y, and
// the two multiplayer fast speeds.
constexpr int GAME_SPEEDS = 6;

struct GameSetup {
    Uint8 mode = 1;  // GameMode
    Uint8 speeds[GAME_SPEEDS] = {};
    Uint32 seed = 0;  // the random numbers start from it
    // What a game takes over from the one before rather than starting afresh:
    // the power-up counters' pace, the square drop's saved limit and the
    // sixth-sense lines.
    int powerup_tick = 0, saved_regen_limit = 0, bar_x = 0, bar_y = 0;
};
