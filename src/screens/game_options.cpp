#include "screens/game_options.h"

#include <algorithm>
#include <string>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "core/window.h"
#include "screens/list_menu.h"
#include "screens/notice.h"
#include "screens/save_notice.h"
#include "store/highscores.h"

namespace {

constexpr int FIRST_Y = 100;
constexpr int ROW_SPACING = 20;
constexpr int VALUE_X = 200;
constexpr int MAX_ROWS = 6;

// One visit's state beside the cursor.
struct Visit {
    // Decided when the screen opens, so a row never vanishes under the cursor
    // when the window shrinks to the picture's size.
    bool display_rows = false;
    bool asking = false;  // RESET HIGHSCORES waits for NO or YES
};
Visit visit;

// The scales in the order a press steps through them: AUTO (0), 1, 2, ...,
// the largest that fits, and round again.
void step_scale(int step)
{
    const int largest = largest_window_scale();
    const int at = std::clamp(window_choice.scale, 0, largest);
    choose_window_scale((at + step + largest + 1) % (largest + 1));
}

void raise_scale(MenuState &) { step_scale(1); }
void switch_full_screen(MenuState &) { toggle_fullscreen(); }

int reset_row() { return visit.display_rows ? 3 : 1; }
int reset_row_y() { return FIRST_Y + (reset_row() - 1) * ROW_SPACING; }

// The question takes the place of RESET HIGHSCORES, so NO, the answer to
// give by default, is then the selected row.
void ask_reset(MenuState &) { visit.asking = true; }

// The rows under the question move up one: the cursor stays on the row it
// was on, and from YES goes back to RESET HIGHSCORES.
void close_question(MenuState &menu)
{
    visit.asking = false;
    if (menu.row > reset_row())
        --menu.row;
}

void reset_now(MenuState &menu)
{
    const SaveResult saved = reset_highscores();
    if (saved)
        show_notice("HIGHSCORES RESET");
    else
        notice_if_not_saved("HIGHSCORE", saved);
    close_question(menu);
}

struct Rows {
    MenuRow row[MAX_ROWS];
    int count = 0;
    int next_y = FIRST_Y;

    void add(const char *text, void (*action)(MenuState &))
    {
        row[count++] = {text, next_y, STANDARD_BANDS[(next_y - FIRST_Y) / ROW_SPACING + 1], action, nullptr};
        next_y += ROW_SPACING;
    }
};

Rows current_rows()
{
    Rows rows;
    if (visit.display_rows) {
        rows.add("SCALE", raise_scale);
        rows.add("FULL SCREEN", switch_full_screen);
    }
    if (visit.asking) {
        rows.next_y += ROW_SPACING;  // the question's own line
        rows.add("NO", close_question);
        rows.add("YES", reset_now);
    } else {
        rows.add("RESET HIGHSCORES", ask_reset);
    }
    rows.add("BACK", leave_menu);
    return rows;
}

// Left lowers the scale and switches full screen back; the back keys answer
// NO to the question, or leave.
void left_and_back(MenuState &menu)
{
    const bool left = is_down(LEFT_KEYS);
    const bool back = is_down(BACK_KEYS);
    if (!left && !back)
        return;
    forget_controls();
    play_click();
    if (back) {
        if (visit.asking)
            close_question(menu);
        else
            menu.leave = true;
    } else if (visit.display_rows && menu.row == 1) {
        step_scale(-1);
    } else if (visit.display_rows && menu.row == 2) {
        toggle_fullscreen();
    }
}

void draw_values()
{
    if (visit.display_rows) {
        const std::string scale = window_choice.scale >= 1 ? std::to_string(window_choice.scale) : "AUTO";
        draw_menu_text(scale.c_str(), font_menu21, VALUE_X, FIRST_Y, TEXT_LEFT);
        draw_menu_text(window_choice.fullscreen ? "ON" : "OFF", font_menu21, VALUE_X, FIRST_Y + ROW_SPACING,
                       TEXT_LEFT);
    }
    if (visit.asking)
        draw_menu_text("REALLY RESET?", font_menu21, 30, reset_row_y(), TEXT_LEFT);
}

}  // namespace

void run_game_options()
{
    visit = Visit{};
    visit.display_rows = display_larger_than_picture();
    MenuState menu;
    do {
        const Rows rows = current_rows();
        // Only BACK, the back keys and Escape leave; START does nothing here,
        // as on the other option screens.
        const ListMenu list = {
            rows.row, rows.count, BACKGROUND_BETWEEN_GAMES, RAISE_KEYS, false, left_and_back, draw_values,
        };
        run_list_menu_frame(list, menu);
    } while (!menu.leave && !quit_requested);
}
