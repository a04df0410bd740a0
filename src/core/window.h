// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The window the game's 320x240 picture is shown in. Every screen draws into
// `screen`, which stays a 320x240 16-bit surface whatever the window does; on
// a desktop the window may be larger (a whole multiple at start, any size once
// the player resizes it, the whole display in full screen), and presentation
// scales the picture into it (core/picture_scale.h), nearest-neighbour, aspect
// kept, centred between black bars. On the handheld (and any display no
// larger than the picture) the window is the picture itself and presentation
// is a plain flip.
#pragma once
#include <SDL.h>

#include "core/window_place.h"

// What the player chose for the window, remembered between runs.
struct WindowChoice {
    int scale = 0;            // 0: the largest whole multiple that fits the desktop
    bool fullscreen = false;
};

constexpr int MAX_WINDOW_SCALE = 16;

extern SDL_Surface *window_surface;  // the video surface; `screen` itself at 1x
extern WindowChoice window_choice;

// Called whenever the player changes the choice (full screen on or off), so a
// floor that stores files can keep it. May be null.
extern void (*window_choice_changed)(const WindowChoice &choice);

// The start-up window: the desktop's size is read before the first mode is set,
// and the window opens at the chosen or largest fitting multiple, or full
// screen. A chosen multiple is never larger than the largest that fits
// (window_choice then holds the one opened). Returns false when no video
// mode at all can be set.
bool open_window(const WindowChoice &choice);

// A window of the given size (a resize by the player or the window manager).
// The game's picture stays 320x240; a size no mode can be set for keeps the
// window as it was.
void resize_window(int width, int height);

// Full screen on the desktop's own resolution, or back to the window before,
// in its place on the desktop.
void toggle_fullscreen();

// True on a display with room for more than the picture: a desktop larger
// than 320x240 when it was read at start, or a window larger than the
// picture now (full screen included). False on the handheld.
bool display_larger_than_picture();

// The largest multiple the player can choose: the largest the screen holds
// (4x on a 1080p screen), or, when its size is unknown, the largest a resize
// allows.
int largest_window_scale();

// The multiple AUTO (scale 0) gives a window now: the largest that fits the
// desktop with room for panels and a title bar (fitting_scale), or 1 when its
// size is unknown. Full screen with AUTO shows the largest the screen holds.
int auto_window_scale();

// The player's scale (0: the largest that fits): the window takes that size
// now, keeping its centre where it was, or on leaving full screen; and
// window_choice_changed hears of it.
void choose_window_scale(int scale);

// The mouse pointer shown over the window, or hidden (in play, and until
// the pointer moves), its position read all the same.
void show_pointer(bool shown);

// False for a pointer motion that only the window made: once the game has
// changed its own window's size or place, the picture slides under a pointer
// the player has not touched (and the library reports that as motion), which
// is no reason to select another row. True again from the pointer's first
// real move, and always where the desktop pointer cannot be read.
bool pointer_moved_by_player();

// Shows the finished frame: a flip at 1x, a scaled copy into the window
// otherwise.
void present_frame();

// Window coordinates to picture coordinates. Points on the bars or outside
// map outside 0..319 x 0..239 (a point left of the picture gives x < 0, one
// right of it x >= 320), so nothing there is taken for a point inside.
void window_to_picture(int window_x, int window_y, int &x, int &y);

// The scale a window opens at for a chosen one (0: AUTO): never beyond the
// largest that fits a known desktop; anything out of range is AUTO.
int opening_scale(int scale, int desktop_w, int desktop_h);

// The largest whole multiple of 320x240 that fits a desktop of this size with
// room for panels and a title bar; 1 when nothing larger fits or the size is
// unknown (0).
int fitting_scale(int desktop_w, int desktop_h);

// The largest whole multiple of 320x240 that a screen of this size holds
// (1 when none does, or the size is unknown): SCALE's largest value.
int screen_scale(int desktop_w, int desktop_h);

// Where the picture goes in a window of this size: the largest 4:3 area that
// fits, centred. Never empty.
SDL_Rect picture_area(int window_w, int window_h);

// Where the picture goes in full screen of this size: centred at `scale`
// times (0: AUTO) or the largest whole multiple that fits, whichever is
// smaller; as picture_area where not even 1x fits.
SDL_Rect whole_multiple_area(int width, int height, int scale);

// Where the frame of a window that takes the size window_w x window_h goes:
// its centre stays where it was, and as much of it as fits stays on a
// desktop of the given size (its top-left corner, with the title bar, above
// all; an unknown desktop, 0 x 0, holds it only to the top-left).
FramePosition recentred_frame(const WindowPlace &before, int window_w, int window_h, int desktop_w,
                          int desktop_h);

// Where the frame of a window that takes the size window_w x window_h goes to
// stand in the middle of the desktop (its top-left corner kept on it); `now`
// gives its decorations, which a window manager may not have changed yet.
FramePosition centred_frame(const WindowPlace &now, int window_w, int window_h, int desktop_w, int desktop_h);
