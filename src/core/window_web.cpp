// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The window as a web page has it: the game's 320x240 picture is the page's
// canvas, which the page scales by a whole multiple (the SCALE chosen, or the
// largest that fits the page: AUTO) with sharp pixels, or as large as a page
// too small for 2x holds (web/library_tessel.js), and shows full screen
// through the browser. The picture never changes size, so the pointer arrives
// in the picture's own coordinates (web/library_tessel.js maps it).
#include "core/window.h"

#include <algorithm>

#include "core/app.h"

SDL_Surface *window_surface = nullptr;
WindowChoice window_choice;
void (*window_choice_changed)(const WindowChoice &choice) = nullptr;

extern "C" {
void tessel_page_show_picture(const void *pixels, int pitch);
void tessel_page_set_scale(int scale);
int tessel_page_largest_scale();
int tessel_page_full_screen();
void tessel_page_set_full_screen(int on);
}

bool open_window(const WindowChoice &choice)
{
    window_surface = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_DEPTH, SDL_SWSURFACE);
    if (!window_surface)
        return false;
    screen = window_surface;
    window_choice = choice;
    // A scale the page has no room for now shows at the largest that fits;
    // the choice itself is kept for a larger page.
    window_choice.scale = std::clamp(choice.scale, 0, MAX_WINDOW_SCALE);
    tessel_page_set_scale(window_choice.scale);
    // The page may refuse: full screen needs the player's click or key, and
    // the one that started the game counts only for a few seconds.
    if (choice.fullscreen)
        tessel_page_set_full_screen(1);
    window_choice.fullscreen = tessel_page_full_screen() != 0;
    return true;
}

void resize_window(int, int)
{
    // The page lays the picture out itself whenever its size changes.
}

void toggle_fullscreen()
{
    const bool on = tessel_page_full_screen() == 0;
    tessel_page_set_full_screen(on ? 1 : 0);
    window_choice.fullscreen = on;
    if (window_choice_changed)
        window_choice_changed(window_choice);
}

bool display_larger_than_picture()
{
    return true;
}

int largest_window_scale()
{
    return std::clamp(tessel_page_largest_scale(), 1, MAX_WINDOW_SCALE);
}

int auto_window_scale()
{
    return largest_window_scale();
}

void choose_window_scale(int scale)
{
    window_choice.scale = std::clamp(scale, 0, largest_window_scale());
    tessel_page_set_scale(window_choice.scale);
    if (window_choice_changed)
        window_choice_changed(window_choice);
}

void show_pointer(bool shown)
{
    SDL_ShowCursor(shown ? 1 : 0);
}

bool pointer_moved_by_player()
{
    return true;
}

namespace {

// The browser leaves full screen its own way too (its Escape, its own
// control) and may refuse to enter it: the choice shown and kept follows
// what the page really shows, from the frame after.
void follow_page_full_screen()
{
    const bool on = tessel_page_full_screen() != 0;
    if (on == window_choice.fullscreen)
        return;
    window_choice.fullscreen = on;
    if (window_choice_changed)
        window_choice_changed(window_choice);
}

}  // namespace

void present_frame()
{
    if (!window_surface)
        return;
    follow_page_full_screen();
    SDL_Flip(window_surface);
    tessel_page_show_picture(window_surface->pixels, window_surface->pitch);
}

void window_to_picture(int window_x, int window_y, int &x, int &y)
{
    x = window_x;
    y = window_y;
}
