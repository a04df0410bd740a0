// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/list_menu.h"

#include "core/app.h"
#include "core/frame_input.h"

namespace {

// Draws a menu from a table of rows, then turns the input taken at the end of the frame into one
// ListCommand. The tests run in a fixed order and the first that acts ends the reading.
// run_list_menu_frame carries the command out through the row's action or the own_commands hook,
// and run_list_menu repeats that with one MenuState.
bool moved_past_end(const ListMenu &list, const MenuState &menu, int step)
{
    return list.pages && step != 0 && (menu.row + step < 1 || menu.row + step > list.row_count);
}

// At most one control is pressed in a menu frame, so the order of these tests
// only matters to the reader.
ListCommand read_commands(const ListMenu &list, MenuState &menu)
{
    if (shared_commands())
        return {ListCommand::NONE, 0};
    const int step = list_step();
    // Tested before move_selection, which would wrap the cursor. In a paged list of 8 rows, Down
    // on row 8 gives 9, so PAST_END returns with step 1 and menu.row stays 8.
    if (moved_past_end(list, menu, step))
        return {ListCommand::PAST_END, step};
    if (move_selection(menu, list.row_count))
        return {ListCommand::NONE, 0};
    if (is_down(list.accept)) {
        forget_controls();
        play_click();
        return {ListCommand::ACCEPT, 0};
    }
    if (list.has_back && is_down(LEAVE_KEYS)) {
        forget_controls();
        play_click();
        menu.leave = true;
        return {ListCommand::NONE, 0};
    }
    return {ListCommand::OTHER, 0};
}

}  // namespace

void begin_list_menu_frame(const ListMenu &list, MenuState &menu)
{
    begin_menu_frame(list.background);
    draw_menu_rows(menu, list.rows, list.row_count);
}

ListCommand end_list_menu_frame(const ListMenu &list, MenuState &menu)
{
    present_menu_frame();
    // Escape leaves whatever else the frame asks for.
    if (escape_pressed())
        menu.leave = true;
    // Must come before read_commands: a click first selects the row under it, so accept acts on
    // that row.
    follow_pointer(menu, list.rows, list.row_count);
    return read_commands(list, menu);
}

void run_list_menu_frame(const ListMenu &list, MenuState &menu)
{
    begin_list_menu_frame(list, menu);
    if (list.draw_extras)
        list.draw_extras();
    const ListCommand command = end_list_menu_frame(list, menu);
    if (command.kind == ListCommand::ACCEPT) {
        // Rows count from 1 and the array from 0, so row 1 is rows[0].
        const MenuRow &row = list.rows[menu.row - 1];
        if (row.action)
            row.action(menu);
    } else if (command.kind == ListCommand::OTHER && list.own_commands) {
        list.own_commands(menu);
    }
}

void run_list_menu(const ListMenu &list)
{
    MenuState menu;
    do
        run_list_menu_frame(list, menu);
    while (!menu.leave && !quit_requested);
}
