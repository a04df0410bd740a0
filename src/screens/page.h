// An information page over the drifting squares: no rows and no cursor.
// Every frame it draws, takes one event and reads its keys: the
// volume and next-track keys, Escape, and d, B, touch, CLICK, s and X to close.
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

// draw: the page's own texts; own_commands (may be null): its other keys;
// banner_base: as for begin_menu_frame.
void run_page(void (*draw)(), void (*own_commands)(), int banner_base = BANNER_FROM_BOTTOM);

// Where the pages and the end of a game put a line along the bottom.
constexpr int BOTTOM_LINE_Y = 220;
