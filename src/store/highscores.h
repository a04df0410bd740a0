// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The highscore tables, each stored raw as the 280 bytes of its file.
#pragma once
#include <SDL.h>
#include <string>

#include "store/safe_file.h"

constexpr int NAME_FIELD = 20;
constexpr int HIGHSCORE_ENTRIES = 10;

struct HighscoreEntry {
    char name[NAME_FIELD];  // zero-terminated; may lack the zero in a damaged file
    Sint32 score;
    Sint32 ridadiz_count;
};
static_assert(sizeof(HighscoreEntry) == 28, "a record is 28 bytes with no gaps");
static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the files are little-endian dumps");

typedef HighscoreEntry HighscoreTable[HIGHSCORE_ENTRIES];

extern HighscoreTable highscores_normal;    // tessel/scoresn.dat, the normal game
extern HighscoreTable highscores_extended;  // tessel/scorese.dat, the extended game
extern HighscoreTable highscores_spare;     // tessel/scoresm.dat, kept but unused

// The name as text, never reading past the record's 20 bytes.
std::string highscore_name(const HighscoreEntry &entry);

// The table of a game mode (1 the normal game, 2 the extended game), or null
// for a mode that keeps no table.
HighscoreEntry *table_for_mode(int mode);

void load_highscores();
// Writes all three files; the result names the first that failed, if any.
SaveResult save_highscores();
// The normal and the extended table back to ten default entries, saved like
// any new highscore. When the save fails both tables are put back as they
// were, so what the game shows is what the card still holds.
SaveResult reset_highscores();
// Sorts the table of a game mode into descending score; other modes have none.
void sort_highscores(int mode);
