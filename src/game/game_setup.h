// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// A game's setup (store/game_setup.h) taken from play's globals and the
// settings, and put back into them. Recording reads the setup of the game the
// player starts; watching applies a replay's and afterwards the player's own.
#pragma once
#include "store/game_setup.h"

// The setup as the game stands: game_mode, the settings' speeds, the seed the
// last game started from and what the next game would carry over.
GameSetup read_game_setup();

// Makes `setup` the game's: game_mode, the settings' speeds, the carried
// values, and the random numbers started from its seed.
void apply_game_setup(const GameSetup &setup);

// The setup of a game the player starts now: their own speeds and what the
// game before left, `mode`, and a seed drawn from the numbers the menus left
// and the moment, so no two games are alike.
GameSetup fresh_game_setup(Uint8 mode);

// The settings' speeds in the setup's order, and back.
void speeds_of_settings(Uint8 *speeds);
void set_speeds(const Uint8 *speeds);
