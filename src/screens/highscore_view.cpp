#include "screens/highscore_view.h"

#include <SDL.h>
#include <cstring>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "screens/menu_frame.h"
#include "screens/page.h"
#include "store/highscores.h"

namespace {

constexpr int NUMBER_X = 200;
// Names are cut off short of the numbers: sixteen wide letters would run
// into them. The stored name is not changed.
constexpr int NAME_RIGHT = NUMBER_X - 4;
// Low enough to leave the banner room above the footer.
constexpr int FOOTER_Y = 214;

// One visit's state.
bool extended_shown;
Uint32 cycle_start;

void draw_table()
{
    Uint32 seconds = (SDL_GetTicks() - cycle_start) / 1000;
    draw_menu_text(extended_shown ? "EXTENDED GAME" : "NORMAL GAME", font_menu12, 0, 50, TEXT_HCENTER);
    draw_menu_text("NAME", font_menu12, 10, 70, TEXT_LEFT);
    // Scores for three seconds, then squares collected for four.
    if (seconds > 6) {
        cycle_start = SDL_GetTicks();
        seconds = 0;
    }
    const bool counts_shown = seconds > 2;
    draw_menu_text(counts_shown ? "RIDADIZ" : "SCORE", font_menu12, NUMBER_X, 70, TEXT_LEFT);
    const HighscoreEntry *table = extended_shown ? highscores_extended : highscores_normal;
    SDL_Rect name_column = {0, 0, NAME_RIGHT, static_cast<Uint16>(screen->h)};
    for (int i = 0; i < HIGHSCORE_ENTRIES; ++i) {
        const int y = 80 + 10 * i;
        // A damaged file may leave a name without its zero.
        char name[NAME_FIELD + 1] = {};
        std::memcpy(name, table[i].name, NAME_FIELD);
        SDL_SetClipRect(screen, &name_column);
        draw_menu_text(name, font_menu12, 10, y, TEXT_LEFT);
        SDL_SetClipRect(screen, nullptr);
        draw_number(screen, counts_shown ? table[i].ridadiz_count : table[i].score, font_menu12,
                    NUMBER_X, y, MENU_GREY, MENU_GREY, MENU_GREY);
    }
    draw_menu_text("PRESS LEFT OR RIGHT TO CHANGE", font_menu12, 0, FOOTER_Y, TEXT_HCENTER);
    draw_menu_text("BETWEEN GAMEPLAY SCORES.", font_menu12, 0, FOOTER_Y + 10, TEXT_HCENTER);
}

// Switching the table leaves the column's cycle running.
void switch_table()
{
    if (is_down(LEFT_KEYS | RIGHT_KEYS))
        extended_shown = !extended_shown;
}

}  // namespace

void run_highscore_view()
{
    extended_shown = false;
    cycle_start = SDL_GetTicks();
    run_page(draw_table, switch_table, banner_base_over(FOOTER_Y));
}
