// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The music player's own preferences, kept in a small text file of their own
// so settings.dat keeps its 12 bytes:
//
//     shuffle=1
#pragma once
#include "store/safe_file.h"

constexpr const char *PLAYER_FILE_NAME = "player.txt";  // in the save folder

struct PlayerPrefs {
    bool shuffle = false;  // what follows a finished track: false = the next in the list
};

extern PlayerPrefs player_prefs;  // read at start-up, changed by the media player

// The preferences in the file; a missing file, or a line that is not one of
// the above with a value in range, leaves that part at its default.
PlayerPrefs load_player_prefs();

// Replaces the file whole and flushes it to the card; a failure is logged,
// and the result lets the screen tell the player.
SaveResult save_player_prefs(const PlayerPrefs &prefs);
