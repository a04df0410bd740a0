// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The frame every menu-like screen is built from: white page, music, drifting
// squares, the title, rows with a spinning cursor and one event per frame, read
// as the frame's input record (core/frame_input.h). Screens call the steps
// they use in order; list_menu.h runs the whole frame for screens that are a
// list of rows.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include "core/frame_input.h"
#include "music/effects.h"   // play_click
#include "music/playback.h"  // BANNER_FROM_BOTTOM

constexpr Uint8 MENU_GREY = 160;  // every menu text is grey (160,160,160)

// One visit's state; a screen opened again starts afresh. There is no input
// gate: the frame takes one event, so each press is one command, and none is
// held back or lost.
struct MenuState {
    int row = 1;          // selected row, 1..row count
    bool leave = false;   // the screen closes at the end of this frame
    double cursor_angle = 0.0;
};

// Inclusive pointer rows that select a row when the pointer moves over them.
struct Band {
    int top, bottom;
};
// The bands of rows 1..6 that most menus share; entry 0 is unused.
constexpr Band STANDARD_BANDS[7] = {
    {0, -1}, {100, 120}, {121, 140}, {141, 160}, {161, 180}, {181, 200}, {201, 220},
};

struct MenuRow {
    const char *text;
    int y;
    Band band;
    // On accept; null: only the click, or a screen with a visit acts itself
    // (screens/list_menu.h).
    void (*action)(MenuState &menu);
    Uint8 *value;  // when set, drawn right after the text in decimal
};

// Which screens draw the drifting squares behind them.
enum Background : Uint8 {
    BACKGROUND_ALWAYS,         // screens only reachable between games
    BACKGROUND_BETWEEN_GAMES,  // options: none while a paused game is waiting
    BACKGROUND_NONE,           // the pause menu
};

// The frame's start: white page, music duties, background
// squares, the now-playing banner over them, pointer visibility, the title and
// any notice under it. A screen with a line along its bottom passes the row
// above that line's letters, so the banner rises above the line instead of
// over it.
void begin_menu_frame(Background background, int banner_base = BANNER_FROM_BOTTOM);

// The banner base for a line of menu12 text at y: its letters begin three
// rows lower, so one white row stays between them and the banner.
constexpr int banner_base_over(int line_y) { return line_y + 2; }

// The rows' texts (a row that names a control in the player's words, as
// screens/prompts.h words it), then the cursor, turned a degree further, at
// the selected row.
void draw_menu_rows(MenuState &menu, const MenuRow *rows, int row_count);

// The cursor alone, turned a degree further, with its corner at (x, y): for
// screens whose rows are not MenuRows.
void draw_menu_cursor(MenuState &menu, int x, int y);

// The frame's end: wait for the frame slot, flip, take the frame's input
// (one event at most) into frame_input.
void present_menu_frame();

bool escape_pressed();

// After a pointer motion, and at a click or a touch wherever the cursor was,
// the row under the pointer is selected. A click where there is no row is
// used up and does nothing. True when the pointer is over a row.
bool follow_pointer(MenuState &menu, const MenuRow *rows, int row_count);

// The row (1..row_count) whose band holds the pointer as read last; 0 for
// none, and outside the picture's width.
int row_under_pointer(const MenuRow *rows, int row_count);

// Volume and next track, which every menu understands. True when one acted.
bool shared_commands();

// Up and Down (the wheel too) with wrap-around. True when moved.
bool move_selection(MenuState &menu, int row_count);

// The step Down (1) or Up (-1) asks for in a list, the wheel's too; 0 for none.
int list_step();

// The action of every BACK row.
void leave_menu(MenuState &menu);

// Draws one grey menu text.
void draw_menu_text(const char *text, TTF_Font *font, int x, int y, Uint8 mode);
