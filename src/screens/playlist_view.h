// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The media player's playlist on screen: a window of rows over the whole
// list that keeps the selected entry in view, the playing track marked, and
// MORE lines at its ends that a touch pages with.
#pragma once
#include "music/playback.h"
#include "music/track_tags.h"
#include "screens/menu_frame.h"

constexpr int PLAYER_ROWS_Y = 80;          // the list's first row (and the controls')
constexpr int PLAYER_LIST_CURSOR_X = 130;  // the pointer's x from here on is over the list
constexpr int PLAYER_LIST_X = 154;
constexpr int PLAYER_LIST_STEP = 12;
constexpr int PLAYER_LIST_ROWS = 10;

// A row's text, fitted to the list's width.
constexpr int NO_ENTRY = -1;
struct PlaylistRowText {
    int entry = NO_ENTRY;  // whose text `text` holds
    char text[NAME_LINE_SIZE];
};

struct PlaylistView {
    int selected = 0;      // the selected entry
    int top = 0;           // the first entry shown
    int more_pointed = 0;  // the pointer is over a MORE line: -1 above, 1 below, 0 not
    // The texts of the rows on screen, made when the rows shown change, not
    // while they are drawn: a track with no names yet has them read from its
    // file then. A track that starts learns its names anew, so all are made
    // again when another plays.
    PlaylistRowText rows[PLAYER_LIST_ROWS];
    int texts_made_for = NO_TRACK;  // current_track when they were made
};

// A track's names as the banner reads them, on one line: "title - artist".
// A track with neither has them learnt from its file first.
void track_line(int entry, char (&line)[NAME_LINE_SIZE]);

// A new view with `selected` in it; the rows' texts are made afresh.
PlaylistView open_playlist_view(int selected);

// After the list changed (a rescan): texts afresh, the selection on an entry.
void refresh_playlist_view(PlaylistView &view);

// Scrolls as little as needed to show the selected entry (which is first
// brought within the list), then makes the texts of rows that now show
// another entry, or of all when another track plays. Called after anything
// that moves the list, and once a frame before it is drawn.
void keep_selected_shown(PlaylistView &view);

// The rows, as keep_selected_shown last made them; `mark_playing`: the
// playing track in black; `cursor` (null for none): the spinning cursor at
// the selected entry.
void draw_playlist_view(const PlaylistView &view, bool mark_playing, MenuState *cursor);

// Up or Down by one entry, round from either end.
void step_selection(PlaylistView &view, int step);

// A page up (-1) or down (1).
void turn_page(PlaylistView &view, int direction);

// The pointer at y over the list: true when it is on an entry, which is then
// selected; on a MORE line, that is noted for a touch to page.
bool point_at_entry(PlaylistView &view, int y);
