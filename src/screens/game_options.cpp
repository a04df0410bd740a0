// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/game_options.h"

#include <algorithm>
#include <cstdio>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "core/window.h"
#include "screens/list_menu.h"
#include "screens/notice.h"
#include "screens/save_notice.h"
#include "store/highscores.h"
#include "store/replay_file.h"

namespace {

constexpr int FIRST_Y = 100;
constexpr int ROW_SPACING = 20;
constexpr int VALUE_X = 200;
constexpr int MAX_ROWS = 6;
constexpr int AUTO_WIDTH = 70;  // "AUTO" in menu21 and a gap
constexpr int SMALL_DROP = 7;   // menu12 beside menu21, on one baseline

// One visit's state: the cursor, and what the rows are.
struct OptionsVisit {
    MenuState menu;
    // Decided when the screen opens, so a row never vanishes under the cursor
    // when the window shrinks to the picture's size.
    bool display_rows = false;
    bool asking = false;  // RESET HIGHSCORES waits for NO or YES
};

constexpr Controls SCALE_ACCEPT_KEYS = CONFIRM_KEYS;  // RIGHT is read on its own

// Steps along the SCALE row's values. B and a tap go round from the largest
// window back to the smallest; RIGHT and LEFT stop at either end, so RIGHT
// never shrinks the window nor LEFT grows it.
void step_scale(int step, bool round)
{
    const std::vector<int> choices = scale_choices(largest_window_scale(), auto_window_scale());
    const int count = static_cast<int>(choices.size());
    // A scale beyond the choices (from an edited file) counts as the largest.
    const int chosen = window_choice.scale > largest_window_scale() ? largest_window_scale() : window_choice.scale;
    int at = 0;
    while (at < count - 1 && choices[at] != chosen)
        ++at;
    const int next = round ? (at + step + count) % count : std::clamp(at + step, 0, count - 1);
    if (choices[next] != window_choice.scale)
        choose_window_scale(choices[next]);
}

void raise_scale(OptionsVisit &) { step_scale(1, true); }
void switch_full_screen(OptionsVisit &) { toggle_fullscreen(); }
void leave(OptionsVisit &visit) { visit.menu.leave = true; }

int reset_row(const OptionsVisit &visit) { return visit.display_rows ? 3 : 1; }
int reset_row_y(const OptionsVisit &visit) { return FIRST_Y + (reset_row(visit) - 1) * ROW_SPACING; }

// The question takes the place of RESET HIGHSCORES, so NO, the answer to
// give by default, is then the selected row.
void ask_reset(OptionsVisit &visit) { visit.asking = true; }

// The rows under the question move up one: the cursor stays on the row it
// was on, and from YES goes back to RESET HIGHSCORES.
void close_question(OptionsVisit &visit)
{
    visit.asking = false;
    if (visit.menu.row > reset_row(visit))
        --visit.menu.row;
}

void reset_now(OptionsVisit &visit)
{
    const SaveResult saved = reset_highscores();
    if (saved) {
        forget_best_replays();
        show_notice("HIGHSCORES RESET");
    }
    else
        notice_if_not_saved("HIGHSCORE", saved);
    close_question(visit);
}

using Action = void (*)(OptionsVisit &visit);

struct Rows {
    MenuRow row[MAX_ROWS];
    Action action[MAX_ROWS];
    int count = 0;
    int next_y = FIRST_Y;

    void add(const char *text, Action act)
    {
        row[count] = {text, next_y, STANDARD_BANDS[(next_y - FIRST_Y) / ROW_SPACING + 1], nullptr, nullptr};
        action[count++] = act;
        next_y += ROW_SPACING;
    }
};

Rows current_rows(const OptionsVisit &visit)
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
    rows.add("BACK", leave);
    return rows;
}

// RIGHT raises the scale and switches full screen (elsewhere it accepts,
// like B); LEFT lowers the scale and switches full screen back; the back
// keys (and the right mouse button) answer NO to the question, or leave.
void arrows_and_back(OptionsVisit &visit, const Rows &rows)
{
    const bool left = is_down(LEFT_KEYS);
    const bool right = is_down(RIGHT_KEYS);
    const bool back = is_down(LEAVE_KEYS);
    if (!left && !right && !back)
        return;
    forget_controls();
    play_click();
    const int row = visit.menu.row;
    if (back) {
        if (visit.asking)
            close_question(visit);
        else
            visit.menu.leave = true;
    } else if (visit.display_rows && row == 1) {
        step_scale(right ? 1 : -1, false);
    } else if (visit.display_rows && row == 2) {
        toggle_fullscreen();
    } else if (right) {
        rows.action[row - 1](visit);
    }
}

// "2×", or "AUTO" with the multiple it picked beside it in small type.
void draw_scale()
{
    char multiple[16];
    if (window_choice.scale >= 1) {
        std::snprintf(multiple, sizeof multiple, "%d\xC3\x97", window_choice.scale);
        draw_menu_text(multiple, font_menu21, VALUE_X, FIRST_Y, TEXT_LEFT);
        return;
    }
    std::snprintf(multiple, sizeof multiple, "(%d\xC3\x97)", auto_window_scale());
    draw_menu_text("AUTO", font_menu21, VALUE_X, FIRST_Y, TEXT_LEFT);
    draw_menu_text(multiple, font_menu12, VALUE_X + AUTO_WIDTH, FIRST_Y + SMALL_DROP, TEXT_LEFT);
}

void draw_values(const OptionsVisit &visit)
{
    if (visit.display_rows) {
        draw_scale();
        draw_menu_text(window_choice.fullscreen ? "ON" : "OFF", font_menu21, VALUE_X, FIRST_Y + ROW_SPACING,
                       TEXT_LEFT);
    }
    if (visit.asking)
        draw_menu_text("REALLY RESET?", font_menu21, 30, reset_row_y(visit), TEXT_LEFT);
}

}  // namespace

void run_game_options()
{
    OptionsVisit visit;
    visit.display_rows = display_larger_than_picture();
    do {
        const Rows rows = current_rows(visit);
        // Only BACK, the back keys and Escape leave; START does nothing here,
        // as on the other option screens.
        const ListMenu list = {
            rows.row, rows.count, BACKGROUND_BETWEEN_GAMES, SCALE_ACCEPT_KEYS, false, nullptr, nullptr,
        };
        begin_list_menu_frame(list, visit.menu);
        draw_values(visit);
        const ListCommand command = end_list_menu_frame(list, visit.menu);
        if (command.kind == ListCommand::ACCEPT)
            rows.action[visit.menu.row - 1](visit);
        else if (command.kind == ListCommand::OTHER)
            arrows_and_back(visit, rows);
    } while (!visit.menu.leave && !quit_requested);
}

std::vector<int> scale_choices(int largest, int auto_pick)
{
    largest = std::max(largest, 1);
    auto_pick = std::clamp(auto_pick, 1, largest);
    std::vector<int> choices;
    for (int scale = 1; scale <= largest; ++scale) {
        choices.push_back(scale);
        if (scale == auto_pick)
            choices.push_back(0);
    }
    return choices;
}
