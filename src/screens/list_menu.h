// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// A menu that is a list of rows: the shared frame, driven by a table. A screen
// describes only what sets it apart (its rows, keys and extras) and runs it.
#pragma once
#include "screens/menu_frame.h"

struct ListMenu {
    const MenuRow *rows;
    int row_count;
    Background background;
    Controls accept;    // used up, a click, then the selected row's action
    bool has_back;      // key s, X or the right mouse button: used up, a click, leave
    // The screen's own commands, tried when no shared one, move, accept or
    // back acted; null when it has none.
    void (*own_commands)(MenuState &menu);
    // Drawn after the rows each frame; null when there is nothing more.
    void (*draw_extras)();
    // Up past the first row (step -1) or Down past the last (1), for a list
    // longer than its page; null: the cursor goes round to the other end.
    void (*past_end)(MenuState &menu, int step) = nullptr;
};

// One frame of a list menu, for a screen whose rows change while it is open:
// such a screen builds its list anew for every frame and calls this until
// menu.leave or quit_requested is set.
void run_list_menu_frame(const ListMenu &list, MenuState &menu);

// One visit: runs frames from row 1 until the menu is left (Escape always
// leaves) or the program is asked to quit.
void run_list_menu(const ListMenu &list);
