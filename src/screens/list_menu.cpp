// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/list_menu.h"

#include "core/app.h"
#include "core/frame_input.h"

namespace {

bool moved_past_end(const ListMenu &list, MenuState &menu)
{
    const int step = list_step();
    if (!list.past_end || step == 0 || (menu.row + step >= 1 && menu.row + step <= list.row_count))
        return false;
    list.past_end(menu, step);
    return true;
}

// At most one control is pressed in a menu frame, so the order of these tests
// only matters to the reader.
void read_commands(const ListMenu &list, MenuState &menu)
{
    if (shared_commands() || moved_past_end(list, menu) || move_selection(menu, list.row_count))
        return;
    if (is_down(list.accept)) {
        forget_controls();
        play_click();
        const MenuRow &row = list.rows[menu.row - 1];
        if (row.action)
            row.action(menu);
        return;
    }
    if (list.has_back && is_down(LEAVE_KEYS)) {
        forget_controls();
        play_click();
        menu.leave = true;
        return;
    }
    if (list.own_commands)
        list.own_commands(menu);
}

}  // namespace

void run_list_menu_frame(const ListMenu &list, MenuState &menu)
{
    begin_menu_frame(list.background);
    draw_menu_rows(menu, list.rows, list.row_count);
    if (list.draw_extras)
        list.draw_extras();
    present_menu_frame();
    // Escape leaves whatever else the frame asks for.
    if (escape_pressed())
        menu.leave = true;
    follow_pointer(menu, list.rows, list.row_count);
    read_commands(list, menu);
}

void run_list_menu(const ListMenu &list)
{
    MenuState menu;
    do
        run_list_menu_frame(list, menu);
    while (!menu.leave && !quit_requested);
}
