// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// An information page over the drifting squares: no rows and no cursor.
// Every frame it draws, takes one event and reads its keys: the volume and
// next-track keys, Escape, and what closes it: d, B, touch, CLICK, s, X and
// the right mouse button, or on a page that asks for any button, any press
// but the volume's. A page that turns (help, the highscore view) turns with
// Left and Right, and with a click on its left or right third; a click in
// its middle closes it.
#pragma once
#include <SDL.h>

#include "music/playback.h"

// A line of grey menu12 text; centred lines ignore x.
struct PageLine {
    int y;
    bool centred;
    const char *text;
};

void draw_page_lines(const PageLine *lines, int count);

enum PageLeaves { LEAVE_ON_CONFIRM_OR_BACK, LEAVE_ON_ANY_PRESS };

// A page with state of its own for one visit (the page shown, the table)
// keeps it in a struct local to its run function and runs the frame's two
// halves itself, drawing its texts between them.
struct Page {
    int banner_base;  // as for begin_menu_frame
    PageLeaves leaves;
    bool turns;          // Left, Right and a click on a side third turn it
    bool leave = false;  // the page closes at the end of this frame
};

// The frame's start, over the drifting squares.
void begin_page_frame(const Page &page);

// The frame's end: presents it, takes the frame's input and reads it. Returns
// the turn asked for, one page back (-1) or on (1), or 0.
int end_page_frame(Page &page);

// The same for a page with nothing of its own: draw: the page's texts (lines
// that name controls worded by screens/prompts.h), and no turning.
void run_page(void (*draw)(), int banner_base = BANNER_FROM_BOTTOM, PageLeaves leaves = LEAVE_ON_CONFIRM_OR_BACK);

// Where the pages and the end of a game put a line along the bottom.
constexpr int BOTTOM_LINE_Y = 220;
