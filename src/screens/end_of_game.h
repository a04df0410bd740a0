// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#pragma once

// The 38 characters a highscore name is spelled from: a space, A-Z, 0-9 and
// a second space, so stepping past either end of the letters gives a space.
constexpr const char *NAME_CHARACTERS = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
constexpr int NAME_CHARACTER_COUNT = 38;
constexpr int NAME_LENGTH = 16;

// Shown by whoever started a game, once it has ended: name entry, the
// no-highscore face, or the multiplayer results. A qualifying name is stored
// and saved before it returns; a new best entry's game is kept as its
// table's best replay (game/replay.h).
void run_end_of_game();
