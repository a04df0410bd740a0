// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/highscore_view.h"

#include <SDL.h>
#include <cstring>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "screens/menu_frame.h"
#include "screens/page.h"
#include "screens/prompts.h"
#include "store/highscores.h"

namespace {

constexpr int NUMBER_X = 200;
// Names are cut off short of the numbers: sixteen wide letters would run
// into them. The stored name is not changed.
constexpr int NAME_RIGHT = NUMBER_X - 4;
// Low enough to leave the banner room above the footer.
constexpr int FOOTER_Y = 214;

// One visit's state.
struct TableVisit {
    bool extended_shown;
    int marked_entry;    // a name just entered, drawn in black; -1: none
    Uint32 cycle_start;  // when the number column last showed scores anew
};

void draw_entries(const TableVisit &visit, bool counts_shown)
{
    const HighscoreEntry *table = visit.extended_shown ? highscores_extended : highscores_normal;
    SDL_Rect name_column = {0, 0, NAME_RIGHT, static_cast<Uint16>(screen->h)};
    for (int i = 0; i < HIGHSCORE_ENTRIES; ++i) {
        const int y = 80 + 10 * i;
        const Uint8 shade = i == visit.marked_entry ? 0 : MENU_GREY;
        // A damaged file may leave a name without its zero.
        char name[NAME_FIELD + 1] = {};
        std::memcpy(name, table[i].name, NAME_FIELD);
        SDL_SetClipRect(screen, &name_column);
        draw_text(screen, name, font_menu12, 10, y, shade, shade, shade, TEXT_LEFT);
        SDL_SetClipRect(screen, nullptr);
        draw_number(screen, counts_shown ? table[i].ridadiz_count : table[i].score, font_menu12, NUMBER_X, y,
                    shade, shade, shade);
    }
}

// The heading and the table; the footer is the caller's.
void draw_table(TableVisit &visit)
{
    Uint32 seconds = (SDL_GetTicks() - visit.cycle_start) / 1000;
    draw_menu_text(visit.extended_shown ? "EXTENDED GAME" : "NORMAL GAME", font_menu12, 0, 50, TEXT_HCENTER);
    draw_menu_text("NAME", font_menu12, 10, 70, TEXT_LEFT);
    // Scores for three seconds, then squares collected for four.
    if (seconds > 6) {
        visit.cycle_start = SDL_GetTicks();
        seconds = 0;
    }
    const bool counts_shown = seconds > 2;
    draw_menu_text(counts_shown ? "RIDADIZ" : "SCORE", font_menu12, NUMBER_X, 70, TEXT_LEFT);
    draw_entries(visit, counts_shown);
}

void draw_view(TableVisit &visit)
{
    draw_table(visit);
    draw_menu_text(prompt("PRESS LEFT OR RIGHT TO CHANGE"), font_menu12, 0, FOOTER_Y, TEXT_HCENTER);
    draw_menu_text("BETWEEN GAMEPLAY SCORES.", font_menu12, 0, FOOTER_Y + 10, TEXT_HCENTER);
}

void draw_new_highscore(TableVisit &visit)
{
    draw_table(visit);
    draw_menu_text(prompt("PRESS ANY BUTTON TO CONTINUE"), font_menu12, 0, BOTTOM_LINE_Y, TEXT_HCENTER);
}

}  // namespace

void run_highscore_view()
{
    TableVisit visit = {false, -1, SDL_GetTicks()};
    Page page = {banner_base_over(FOOTER_Y), LEAVE_ON_CONFIRM_OR_BACK, true};
    while (!page.leave && !quit_requested) {
        begin_page_frame(page);
        draw_view(visit);
        // Either way there is only the other table. Switching it leaves the
        // column's cycle running.
        if (end_page_frame(page) != 0)
            visit.extended_shown = !visit.extended_shown;
    }
}

void run_new_highscore_view(bool extended, int entry)
{
    TableVisit visit = {extended, entry, SDL_GetTicks()};
    Page page = {banner_base_over(BOTTOM_LINE_Y), LEAVE_ON_ANY_PRESS, false};
    while (!page.leave && !quit_requested) {
        begin_page_frame(page);
        draw_new_highscore(visit);
        end_page_frame(page);
    }
}
