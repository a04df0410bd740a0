// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The media player: what plays, the playlist to pick from, and the player's
// controls (pause, previous, next, shuffle, rescan, the music folder).
// Opened from the options hub, between games and from the pause menu.
#pragma once
#include "screens/playlist_view.h"

// Layout, for the screen and its tests: the controls down the left, the
// playlist on the right. Left and Right move the cursor between the two.
constexpr int PLAYER_NAMES_Y = 48;     // what plays: title - artist
constexpr int PLAYER_TRACK_Y = 62;     // "TRACK n OF m"; gives way to a notice
constexpr int PLAYER_ACTION_STEP = 16;
constexpr int PLAYER_ACTION_X = 26;
constexpr int PLAYER_FOLDER_Y = 222;

void run_media_player();
