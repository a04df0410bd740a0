// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/keys_screen.h"

#include <algorithm>
#include <cstdio>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "core/key_bindings.h"
#include "core/text_fit.h"
#include "screens/list_menu.h"
#include "screens/notice.h"
#include "screens/save_notice.h"
#include "store/keys_file.h"

namespace {

// Sixteen entries in small type, nine at a time: the list scrolls under the
// cursor, round from the last entry to the first.
constexpr int ENTRY_COUNT = KEY_ACTION_COUNT + 2;
constexpr int RESET_ENTRY = KEY_ACTION_COUNT;
constexpr int BACK_ENTRY = KEY_ACTION_COUNT + 1;
constexpr int VISIBLE = 9;
constexpr int FIRST_Y = 80;
constexpr int ROW_SPACING = 16;
constexpr int TEXT_DROP = 2;  // menu12 beside the 16px cursor
constexpr int LABEL_X = 30;
constexpr int KEY_X = 242;                 // past the longest label
constexpr int KEY_WIDTH = 320 - KEY_X - 2;  // a longer key name is cut

struct KeysVisit {
    MenuState menu;
    int first = 0;                        // the entry on the top row
    int waiting = KEY_ACTION_COUNT;       // the action whose new key is awaited; none
};

int entry_of(const KeysVisit &visit) { return visit.first + visit.menu.row - 1; }

void save_keys()
{
    notice_if_not_saved("KEYS", save_key_bindings(key_bindings));
}

void take_key(KeysVisit &visit, SDLKey key)
{
    const KeyAction action = static_cast<KeyAction>(visit.waiting);
    visit.waiting = KEY_ACTION_COUNT;
    char line[64];
    const BindResult result = bind_key(key_bindings, action, key);
    if (result.kind == BindResult::REFUSED) {
        std::snprintf(line, sizeof line, "%s KEEPS ITS OWN JOB", key_label(key));
        show_notice(line);
        return;
    }
    if (result.kind == BindResult::SWAPPED) {
        std::snprintf(line, sizeof line, "%s WAS %s'S: %s TAKES %s", key_label(key),
                      action_short_name(result.other), action_short_name(result.other),
                      key_label(key_bindings.keys[result.other]));
        show_notice(line);
    }
    save_keys();
}

void accept(KeysVisit &visit)
{
    const int entry = entry_of(visit);
    if (entry == BACK_ENTRY) {
        visit.menu.leave = true;
    } else if (entry == RESET_ENTRY) {
        key_bindings = default_key_bindings();
        show_notice("KEYS RESET");
        save_keys();
    } else {
        clear_notice();
        visit.waiting = entry;
    }
}

// Up past the top row or Down past the bottom one scrolls the list a row,
// and from either end goes round to the other.
void scroll(KeysVisit &visit, int step)
{
    const int entry = (entry_of(visit) + step + ENTRY_COUNT) % ENTRY_COUNT;
    visit.first = std::clamp(entry - (step > 0 ? VISIBLE - 1 : 0), 0, ENTRY_COUNT - VISIBLE);
    visit.menu.row = entry - visit.first + 1;
}

const char *entry_label(int entry)
{
    if (entry == RESET_ENTRY)
        return "RESET KEYS";
    if (entry == BACK_ENTRY)
        return "BACK";
    return action_label(static_cast<KeyAction>(entry));
}

void draw_entries(const KeysVisit &visit)
{
    for (int row = 0; row < VISIBLE; ++row) {
        const int entry = visit.first + row;
        const int y = FIRST_Y + row * ROW_SPACING + TEXT_DROP;
        draw_menu_text(entry_label(entry), font_menu12, LABEL_X, y, TEXT_LEFT);
        if (entry < KEY_ACTION_COUNT) {
            const bool waiting = entry == visit.waiting;
            const char *key = waiting ? "NEW KEY?" : key_label(key_bindings.keys[entry]);
            draw_menu_text(fitted_text(key, font_menu12, KEY_WIDTH, KEEP_START).c_str(), font_menu12, KEY_X, y,
                           TEXT_LEFT);
        }
    }
    if (visit.waiting != KEY_ACTION_COUNT)
        draw_menu_text("ESCAPE KEEPS THE KEY IT HAS", font_menu12, 0, NOTICE_Y, TEXT_HCENTER);
}

// Waiting for a row's key: a key binds it; Escape, a button, a tap or the
// right button keeps the old one.
void wait_for_key(KeysVisit &visit)
{
    const FrameInput &in = frame_input;
    if (in.event == INPUT_KEY_DOWN && in.key != 0 && in.event_control != KEY_ESCAPE) {
        take_key(visit, static_cast<SDLKey>(in.key));
        play_click();
    } else if (is_press(in) || in.event == INPUT_MOUSE_DOWN) {
        visit.waiting = KEY_ACTION_COUNT;
    }
    forget_controls();
}

}  // namespace

void run_keys_screen()
{
    KeysVisit visit;
    do {
        MenuRow rows[VISIBLE];
        for (int row = 0; row < VISIBLE; ++row) {
            const int y = FIRST_Y + row * ROW_SPACING;
            rows[row] = {"", y, {y, y + ROW_SPACING - 1}, nullptr, nullptr};
        }
        // Only BACK, the back keys and Escape leave; START does nothing here.
        ListMenu list = {rows, VISIBLE, BACKGROUND_BETWEEN_GAMES, CONFIRM_KEYS, true, nullptr, nullptr};
        list.pages = true;
        begin_list_menu_frame(list, visit.menu);
        draw_entries(visit);
        if (visit.waiting != KEY_ACTION_COUNT) {
            present_menu_frame();
            wait_for_key(visit);
            continue;
        }
        const ListCommand command = end_list_menu_frame(list, visit.menu);
        if (command.kind == ListCommand::ACCEPT)
            accept(visit);
        else if (command.kind == ListCommand::PAST_END)
            scroll(visit, command.step);
    } while (!visit.menu.leave && !quit_requested);
}
