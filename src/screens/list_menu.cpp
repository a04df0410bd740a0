#include "screens/list_menu.h"

#include "core/app.h"
#include "core/input.h"

namespace {

// At most one slot is set in a menu frame, so the order of these tests only
// matters to the reader.
void read_commands(const ListMenu &list, MenuState &menu)
{
    if (shared_commands() || move_selection(menu, list.row_count))
        return;
    if (any_down(list.accept)) {
        clear_input_table();
        play_click();
        const MenuRow &row = list.rows[menu.row - 1];
        if (row.action)
            row.action(menu);
        return;
    }
    if (list.has_back && any_down(BACK_KEYS)) {
        clear_input_table();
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
    // Escape is never held back by the input gate.
    if (escape_pressed())
        menu.leave = true;
    follow_pointer(menu, list.rows, list.row_count);
    if (gate_open(menu))
        read_commands(list, menu);
    step_repeat_gate(menu);
}

void run_list_menu(const ListMenu &list)
{
    MenuState menu;
    do
        run_list_menu_frame(list, menu);
    while (!menu.leave && !quit_requested);
}
