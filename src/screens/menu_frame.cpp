// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/menu_frame.h"

#include <SDL_rotozoom.h>
#include <cstdio>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "core/window.h"
#include "music/effects.h"
#include "game/motion.h"
#include "game/pointer.h"
#include "game/state.h"
#include "music/music_keys.h"
#include "music/playback.h"
#include "screens/menu_cursor.h"
#include "screens/menu_ridadiz.h"
#include "screens/notice.h"
#include "screens/prompts.h"
#include "store/settings.h"

namespace {

// Supplies the steps of a menu frame. begin_menu_frame clears the picture and draws what lies
// behind and above the rows, the rows and cursor follow, and present_menu_frame shows the result
// and takes new input. follow_pointer, shared_commands and move_selection then read that input, so
// a changed selection is first seen in the next frame's picture. Row numbers count from 1, and 0
// means no row.
constexpr int ROW_X = 30;
constexpr int CURSOR_X = 5;

void run_background(Background background)
{
    if (background == BACKGROUND_NONE)
        return;
    // A game paused behind the options keeps its own squares and limit.
    if (background == BACKGROUND_BETWEEN_GAMES && game_running)
        return;
    // Set first, because spawning and drawing both stop at regen_limit.
    set_regen_limit(MENU_SQUARE_LIMIT);
    spawn_menu_ridadiz();
    move_ridadiz();
    draw_menu_ridadiz();
}

}  // namespace

void draw_menu_cursor(MenuState &menu, int x, int y)
{
    // A square looks the same after a quarter turn, so 89 degrees is followed by 0 without a
    // visible jump.
    menu.cursor_angle += 1.0;
    if (menu.cursor_angle >= 90.0)
        menu.cursor_angle = 0.0;
    SDL_Surface *image = cursor_image();
    // Checked after the angle has moved on, so the turn keeps its pace through frames that draw no
    // cursor.
    if (!image || !frames_drawn)
        return;
    // A fresh turned copy each frame, freed before the frame ends. When it
    // cannot be made the cursor is simply missing for that frame.
    SDL_Surface *turned = rotozoomSurface(image, menu.cursor_angle, 1.0, 1);
    if (!turned)
        return;
    SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(turned, nullptr, screen, &at);
    SDL_FreeSurface(turned);
}

void draw_menu_text(const char *text, TTF_Font *font, int x, int y, Uint8 mode)
{
    draw_text(screen, text, font, x, y, MENU_GREY, MENU_GREY, MENU_GREY, mode);
}

void begin_menu_frame(Background background, int banner_base)
{
    clear_picture();
    keep_music_playing();
    // The faint squares drift behind the banner, not over it.
    run_background(background);
    if (settings.music_enabled == 1)
        draw_now_playing(banner_base);
    // The record is still the last frame's: once the pointer has moved, it shows.
    if (frame_input.pointer_moved)
        show_pointer(true);
    draw_menu_text("TESSEL", font_menu42, 4, 5, TEXT_HCENTER);
    if (const char *notice = current_notice())
        draw_menu_text(notice, font_menu12, 0, NOTICE_Y, TEXT_HCENTER);
}

void draw_menu_rows(MenuState &menu, const MenuRow *rows, int row_count)
{
    char text[64];
    for (int i = 0; i < row_count; ++i) {
        const MenuRow &row = rows[i];
        if (row.value) {
            // The number follows the text directly, so the text brings its own space: "LIMIT "
            // with 7 gives "LIMIT 7". Anything over 63 characters is cut.
            std::snprintf(text, sizeof text, "%s%d", prompt(row.text), *row.value);
            draw_menu_text(text, font_menu21, ROW_X, row.y, TEXT_LEFT);
        } else {
            draw_menu_text(prompt(row.text), font_menu21, ROW_X, row.y, TEXT_LEFT);
        }
    }
    // A row outside the list draws no cursor and leaves its angle alone.
    if (menu.row >= 1 && menu.row <= row_count)
        draw_menu_cursor(menu, CURSOR_X, rows[menu.row - 1].y);
}

void present_menu_frame()
{
    wait_for_frame_slot();
    present_frame();
    take_frame_input(PumpRules::MENU);
}

bool escape_pressed()
{
    return is_down(ESCAPE_KEY);
}

int row_under_pointer(const MenuRow *rows, int row_count)
{
    if (pointer_x < 1 || pointer_x > screen->w)
        return 0;
    // The first matching band wins. With the standard bands, y 130 falls in 121 to 140 and gives
    // row 2.
    for (int i = 0; i < row_count; ++i)
        if (pointer_y >= rows[i].band.top && pointer_y <= rows[i].band.bottom)
            return i + 1;
    return 0;
}

bool follow_pointer(MenuState &menu, const MenuRow *rows, int row_count)
{
    const bool tap = tapped();
    // A resting pointer changes nothing, so it cannot pull back a selection made with the keys.
    if (!frame_input.pointer_moved && !tap)
        return false;
    // Refreshes the position that row_under_pointer tests.
    read_pointer();
    const int row = row_under_pointer(rows, row_count);
    if (row != 0)
        menu.row = row;
    else if (tap)
        forget_controls();
    return row != 0;
}

bool shared_commands()
{
    return handle_music_keys() != MUSIC_KEY_NONE;
}

int list_step()
{
    return is_down(LIST_DOWN_KEYS) ? 1 : is_down(LIST_UP_KEYS) ? -1 : 0;
}

bool move_selection(MenuState &menu, int row_count)
{
    // Of 5 rows, Down on 5 goes to 1 and Up on 1 goes to 5. The >= also brings a row beyond a
    // shortened list back to 1.
    if (is_down(LIST_DOWN_KEYS))
        menu.row = menu.row >= row_count ? 1 : menu.row + 1;
    else if (is_down(LIST_UP_KEYS))
        menu.row = menu.row <= 1 ? row_count : menu.row - 1;
    else
        return false;
    return true;
}

void leave_menu(MenuState &menu)
{
    menu.leave = true;
}
