// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/debug_screens.h"

#include <cstdio>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "game/state.h"

namespace {

// The three status pages have the values 1 to 3, the same as their rows in the menu, so a chosen
// row is used directly as the page. Keep this order and the lines of draw_menu_page in step.
enum DebugPage { PAGE_MENU, PAGE_GAME, PAGE_SQUARES, PAGE_POWERUPS };

void line(const char *text, int x, int y)
{
    draw_text(screen, text, font_arial12, x, y, 0, 0, 0, TEXT_LEFT);
}

void title(const char *text)
{
    draw_text(screen, text, font_arial12, 0, 0, 0, 0, 0, TEXT_HCENTER);
}

// Flags other than 0 and 1 show as nothing, so a stray value stands out.
const char *yes_no(Uint8 flag, const char *yes, const char *no)
{
    return flag == 1 ? yes : flag == 0 ? no : "";
}

void draw_menu_page(int menu_row)
{
    title("Debug Menu");
    line("Game Status", 10, 10);
    line("Ridadiz Status", 10, 20);
    line("Powerup Status", 10, 30);
    // The row is unbounded: outside 1..3 no line is marked.
    if (menu_row >= 1 && menu_row <= 3)
        line(">", 0, 10 * menu_row);
}

void draw_game_page()
{
    char text[64];
    title("Game Status");
    std::snprintf(text, sizeof text, "Ridadiz: %d", ridadiz_collected);
    line(text, 0, 10);
    std::snprintf(text, sizeof text, "Score: %d", score);
    line(text, 0, 20);
    std::snprintf(text, sizeof text, "Level: %d", level);
    line(text, 0, 30);
    std::snprintf(text, sizeof text, "LocXY: %d,%d", players[1].x, players[1].y);
    line(text, 0, 40);
    std::snprintf(text, sizeof text, "Size: %d", players[1].size);
    line(text, 0, 50);
    std::snprintf(text, sizeof text, "Regen Limit: %d", regen_limit);
    line(text, 0, 60);
}

void draw_squares_page()
{
    char text[128];
    title("Square Status");
    // The letters stand for the values in the order printed below: O is saved_speed, the S after
    // it speed, and the last T direction.
    line("# | A | T | S | O | S | X | Y | T", 0, 10);
    for (int i = 1; i <= 20; ++i) {
        const Square &s = ridadiz[i];
        std::snprintf(text, sizeof text, "%d | %s | %d | %d | %d | %d | %d | %d | %d", i,
                      yes_no(s.active, "Y", "N"), s.type, s.size, s.saved_speed, s.speed, s.x,
                      s.y, s.direction);
        // Square 1 lands at y 20, just under the heading, and square 20 at 210.
        line(text, 0, 10 + 10 * i);
    }
}

void draw_powerups_page()
{
    char text[64];
    title("Powerup Status");
    for (int i = 1; i <= 6; ++i) {
        // The middle text brings its own punctuation, so a stray flag leaves the parts run
        // together, as in "Powerup 3Counter=5".
        std::snprintf(text, sizeof text, "Powerup %d%sCounter=%d", i,
                      yes_no(powerups[i].active, ": Active. ", ": Inactive. "),
                      powerups[i].counter);
        line(text, 10, 10 + 10 * i);
    }
}

}  // namespace

void run_debug_screens()
{
    int page = PAGE_MENU;
    int menu_row = 1;
    bool leave = false;
    while (!leave && !quit_requested) {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
        switch (page) {
        case PAGE_MENU: draw_menu_page(menu_row); break;
        case PAGE_GAME: draw_game_page(); break;
        case PAGE_SQUARES: draw_squares_page(); break;
        default: draw_powerups_page(); break;
        }
        // Only keys, joystick buttons and a window close count here, and the
        // controls are held from their press to their release: every event, a
        // release too, tests them all again.
        take_frame_input(PumpRules::DEBUG);
        // Without an event nothing is tested, so a control held down does not act again on every
        // frame.
        if (frame_input.event != INPUT_NONE) {
            // The range check keeps the unbounded row from becoming a page number: row 2 opens the
            // squares, row 0 or 4 opens nothing.
            if (page == PAGE_MENU && is_down(B_KEYS) && menu_row >= 1 && menu_row <= 3)
                page = menu_row;
            if (is_down(BACK_KEYS)) {
                if (page == PAGE_MENU) {
                    leave = true;
                } else {
                    page = PAGE_MENU;
                    // UP and DOWN count on the status pages too, where no marker shows the row
                    // moving, so coming back starts at row 1 again.
                    menu_row = 1;
                }
            }
            // One step above row 1 gives 0, where no line is marked and accept does nothing until
            // DOWN brings the row back.
            if (is_down(UP_KEYS))
                --menu_row;
            if (is_down(DOWN_KEYS))
                ++menu_row;
        }
        wait_for_frame_slot();
        present_frame();
    }
}
