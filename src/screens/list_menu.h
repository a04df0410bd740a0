// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// A menu that is a list of rows: the shared frame, driven by a table. A screen
// describes only what sets it apart (its rows, keys and extras) and runs it.
// A screen with state of its own for one visit (a Visit struct local to its
// run function) runs the frame's two halves itself and hands its rows'
// actions that visit.
#pragma once
#include "screens/menu_frame.h"

// The rows' actions and the two hooks are what run_list_menu and
// run_list_menu_frame call; a screen that runs the halves leaves them null.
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
    // Up past the first row or Down past the last is the screen's to follow
    // (ListCommand::PAST_END), for a list longer than its page; false: the
    // cursor goes round to the other end.
    bool pages = false;
};

// What a frame of a list menu leaves to a screen that runs its halves: the
// frame has already read Escape, the pointer, the shared commands, the moves
// and the back keys.
struct ListCommand {
    enum Kind {
        NONE,
        ACCEPT,    // the accept keys, used up and clicked: menu.row's action
        PAST_END,  // only where the list pages
        OTHER,     // none of the above: the screen's own commands
    } kind;
    int step;  // PAST_END: -1 Up past the first row, 1 Down past the last
};

// The frame's first half: its start and the rows. The screen then draws
// what it adds.
void begin_list_menu_frame(const ListMenu &list, MenuState &menu);

// The frame's second half: presents it, takes the frame's input and reads it.
ListCommand end_list_menu_frame(const ListMenu &list, MenuState &menu);

// One frame of a list menu, for a screen whose rows change while it is open:
// such a screen builds its list anew for every frame and calls this until
// menu.leave or quit_requested is set.
void run_list_menu_frame(const ListMenu &list, MenuState &menu);

// One visit: runs frames from row 1 until the menu is left (Escape always
// leaves) or the program is asked to quit.
void run_list_menu(const ListMenu &list);
