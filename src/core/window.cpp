// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/window.h"

#include <algorithm>
#include <cstdio>

#include "core/app.h"
#include "core/input.h"
#include "core/picture_scale.h"

SDL_Surface *window_surface = nullptr;
WindowChoice window_choice;
void (*window_choice_changed)(const WindowChoice &choice) = nullptr;

namespace {

constexpr Uint32 FULLSCREEN_FLAGS = SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_FULLSCREEN | SDL_ANYFORMAT;
// Without a known desktop, the largest window a resize may ask for: a few
// thousand pixels a side is beyond any display, and keeps a bogus request from
// taking hundreds of megabytes.
constexpr int UNKNOWN_DESKTOP_LIMIT = 4096;

int desktop_w = 0, desktop_h = 0;      // 0 when the driver cannot tell
int windowed_w = SCREEN_WIDTH, windowed_h = SCREEN_HEIGHT;  // to return to from full screen

// Where the pointer was on the desktop when the game last changed its own
// window, until the player moves it.
bool watching_pointer = false;
int watched_x = 0, watched_y = 0;

void watch_pointer()
{
    watching_pointer = read_desktop_pointer(watched_x, watched_y);
    forget_pointer_motion();
}

// Where the window was when full screen began, to go back to.
struct {
    WindowPlace place;
    bool known = false;
} place_before_fullscreen;

// How show_pointer last left the pointer (-1: not since the last video
// mode, which may come with a window of its own).
int pointer_shown_as = -1;

// The picture's own surface whenever the window is not the picture itself.
SDL_Surface *picture = nullptr;

bool is_picture_sized(const SDL_Surface *video)
{
    return video->w == SCREEN_WIDTH && video->h == SCREEN_HEIGHT && !(video->flags & SDL_FULLSCREEN);
}

void make_picture_surface(const SDL_Surface *video)
{
    if (picture)
        return;
    // The window's own 16-bit layout, so the picture's pixels are the ones a
    // 1x window would hold and scaling is a plain copy of 16-bit values.
    const SDL_PixelFormat *f = video->format;
    const bool same = f->BitsPerPixel == SCREEN_DEPTH;
    picture = SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_DEPTH,
                                   same ? f->Rmask : 0xF800, same ? f->Gmask : 0x07E0,
                                   same ? f->Bmask : 0x001F, 0);
}

// Sets a video mode and points `screen` at the right surface. The picture so
// far survives: a video surface that is about to be replaced is copied first.
bool set_mode(int width, int height, Uint32 flags)
{
    if (screen && screen == window_surface) {
        make_picture_surface(screen);
        if (!picture)
            return false;
        SDL_BlitSurface(screen, nullptr, picture, nullptr);
        screen = picture;
    }
    // A window larger than the picture takes the display's own depth: the
    // scaling then writes the display's pixels itself, and the library does
    // not convert the whole window again at every flip.
    const bool picture_sized = width == SCREEN_WIDTH && height == SCREEN_HEIGHT && !(flags & SDL_FULLSCREEN);
    SDL_Surface *video = SDL_SetVideoMode(width, height, picture_sized ? SCREEN_DEPTH : 0,
                                          picture_sized ? flags : flags | SDL_ANYFORMAT);
    if (!video) {
        // SDL may have dropped the old mode on its way to failing.
        window_surface = SDL_GetVideoSurface();
        return false;
    }
    window_surface = video;
    pointer_shown_as = -1;
    if (is_picture_sized(video)) {
        if (screen && screen != video)
            SDL_BlitSurface(screen, nullptr, video, nullptr);
        screen = video;
    } else {
        make_picture_surface(video);
        if (!picture)
            return false;
        screen = picture;
    }
    return true;
}

bool set_windowed(int width, int height)
{
    if (!set_mode(width, height, VIDEO_FLAGS))
        return false;
    windowed_w = width;
    windowed_h = height;
    return true;
}

// The window before, or failing that the picture's own size, so the program is
// never left without a window.
void restore_window()
{
    if (window_surface && !(window_surface->flags & SDL_FULLSCREEN) &&
        window_surface->w == windowed_w && window_surface->h == windowed_h)
        return;
    if (!set_windowed(windowed_w, windowed_h))
        set_windowed(SCREEN_WIDTH, SCREEN_HEIGHT);
}

bool desktop_known()
{
    return desktop_w > 0 && desktop_h > 0;
}

// Full screen shows the picture at a whole multiple, sharp, with black
// around it: SCALE's, or with AUTO the largest the screen holds. A window
// shows it as large as it fits, the shape the player gave the window.
SDL_Rect shown_area(const SDL_Surface *window)
{
    if (window->flags & SDL_FULLSCREEN)
        return whole_multiple_area(window->w, window->h, window_choice.scale);
    return picture_area(window->w, window->h);
}

}  // namespace

int fitting_scale(int desktop_width, int desktop_height)
{
    // Room for panels, a title bar and the window's frame: a tenth of the
    // width and fifteen hundredths of the height stay free.
    const int by_width = desktop_width * 9 / 10 / SCREEN_WIDTH;
    const int by_height = desktop_height * 85 / 100 / SCREEN_HEIGHT;
    return std::clamp(std::min(by_width, by_height), 1, MAX_WINDOW_SCALE);
}

SDL_Rect picture_area(int window_w, int window_h)
{
    window_w = std::max(window_w, 1);
    window_h = std::max(window_h, 1);
    int w = window_w, h = window_h;
    if (static_cast<long>(window_w) * SCREEN_HEIGHT > static_cast<long>(window_h) * SCREEN_WIDTH)
        w = window_h * SCREEN_WIDTH / SCREEN_HEIGHT;   // wider than 4:3: bars left and right
    else
        h = window_w * SCREEN_HEIGHT / SCREEN_WIDTH;   // taller: bars above and below
    w = std::max(w, 1);
    h = std::max(h, 1);
    return SDL_Rect{static_cast<Sint16>((window_w - w) / 2), static_cast<Sint16>((window_h - h) / 2),
                    static_cast<Uint16>(w), static_cast<Uint16>(h)};
}

bool open_window(const WindowChoice &choice)
{
    // Before the first mode is set, the current mode is the desktop's.
    static bool desktop_read = false;
    const SDL_VideoInfo *info = desktop_read ? nullptr : SDL_GetVideoInfo();
    if (info) {
        desktop_w = info->current_w;
        desktop_h = info->current_h;
    }
    desktop_read = true;
    window_choice = choice;
    // A scale from the file that this desktop cannot hold (an edited file, a
    // smaller screen than last time) opens at the largest it can; the file
    // keeps it for a larger screen.
    window_choice.scale = opening_scale(choice.scale, desktop_w, desktop_h);
    const int multiple = window_choice.scale >= 1 ? window_choice.scale : auto_window_scale();
    windowed_w = SCREEN_WIDTH * multiple;
    windowed_h = SCREEN_HEIGHT * multiple;
    const bool roomy = desktop_w > SCREEN_WIDTH || desktop_h > SCREEN_HEIGHT;
    if (choice.fullscreen && roomy && set_mode(desktop_w, desktop_h, FULLSCREEN_FLAGS))
        return true;
    window_choice.fullscreen = false;
    // Should the library refuse a size, the next smaller multiple, not at
    // once the smallest.
    for (int smaller = multiple; smaller >= 1; --smaller) {
        if (set_windowed(SCREEN_WIDTH * smaller, SCREEN_HEIGHT * smaller))
            return true;
        std::fprintf(stderr, "Tessel: no %dx%d window (%s).\n", SCREEN_WIDTH * smaller, SCREEN_HEIGHT * smaller,
                     SDL_GetError());
    }
    return false;
}

int opening_scale(int scale, int desktop_width, int desktop_height)
{
    if (scale < 1 || scale > MAX_WINDOW_SCALE)
        return 0;
    if (desktop_width <= 0 || desktop_height <= 0)
        return scale;
    return std::min(scale, screen_scale(desktop_width, desktop_height));
}

int screen_scale(int desktop_width, int desktop_height)
{
    return std::clamp(std::min(desktop_width / SCREEN_WIDTH, desktop_height / SCREEN_HEIGHT), 1, MAX_WINDOW_SCALE);
}

SDL_Rect whole_multiple_area(int width, int height, int scale)
{
    const int fits = std::min(width / SCREEN_WIDTH, height / SCREEN_HEIGHT);
    if (fits < 1)
        return picture_area(width, height);
    const int multiple = scale >= 1 ? std::min(scale, fits) : fits;
    const int w = SCREEN_WIDTH * multiple, h = SCREEN_HEIGHT * multiple;
    return SDL_Rect{static_cast<Sint16>((width - w) / 2), static_cast<Sint16>((height - h) / 2),
                    static_cast<Uint16>(w), static_cast<Uint16>(h)};
}

void resize_window(int width, int height)
{
    if (window_surface && (window_surface->flags & SDL_FULLSCREEN))
        return;
    const int limit_w = desktop_known() ? std::max(desktop_w * 2, SCREEN_WIDTH) : UNKNOWN_DESKTOP_LIMIT;
    const int limit_h = desktop_known() ? std::max(desktop_h * 2, SCREEN_HEIGHT) : UNKNOWN_DESKTOP_LIMIT;
    width = std::clamp(width, 1, limit_w);
    height = std::clamp(height, 1, limit_h);
    if (window_surface && window_surface->w == width && window_surface->h == height)
        return;
    if (!set_windowed(width, height))
        restore_window();
}

void toggle_fullscreen()
{
    watch_pointer();
    const bool leaving = window_surface && (window_surface->flags & SDL_FULLSCREEN);
    bool done;
    if (leaving) {
        done = set_windowed(windowed_w, windowed_h);
        // Back where it was, not in the desktop's corner where the libraries
        // leave it; centred on its old place if SCALE changed meanwhile. A
        // game that started in full screen had no place yet: the middle of
        // the desktop, where a window manager puts a new window.
        WindowPlace now;
        if (done && place_before_fullscreen.known) {
            const FramePosition to = recentred_frame(place_before_fullscreen.place, windowed_w, windowed_h,
                                                     desktop_w, desktop_h);
            move_window_frame(to.x, to.y);
        } else if (done && desktop_known() && read_window_place(now)) {
            const FramePosition to = centred_frame(now, windowed_w, windowed_h, desktop_w, desktop_h);
            move_window_frame(to.x, to.y);
        }
    } else {
        place_before_fullscreen.known = read_window_place(place_before_fullscreen.place);
        // The desktop's own resolution, so the display keeps its mode.
        const int w = desktop_known() ? desktop_w : (window_surface ? window_surface->w : SCREEN_WIDTH);
        const int h = desktop_known() ? desktop_h : (window_surface ? window_surface->h : SCREEN_HEIGHT);
        done = set_mode(w, h, FULLSCREEN_FLAGS);
    }
    if (!done) {
        restore_window();
        return;
    }
    window_choice.fullscreen = !leaving;
    if (window_choice_changed)
        window_choice_changed(window_choice);
}

bool display_larger_than_picture()
{
    if (desktop_w > SCREEN_WIDTH || desktop_h > SCREEN_HEIGHT)
        return true;
    return window_surface && (window_surface->w > SCREEN_WIDTH || window_surface->h > SCREEN_HEIGHT);
}

int largest_window_scale()
{
    if (desktop_known())
        return screen_scale(desktop_w, desktop_h);
    // What a resize would still take without a known desktop.
    return std::min(UNKNOWN_DESKTOP_LIMIT / SCREEN_WIDTH, UNKNOWN_DESKTOP_LIMIT / SCREEN_HEIGHT);
}

int auto_window_scale()
{
    return fitting_scale(desktop_w, desktop_h);
}

void choose_window_scale(int scale)
{
    scale = std::clamp(scale, 0, largest_window_scale());
    const int multiple = scale >= 1 ? scale : fitting_scale(desktop_w, desktop_h);
    window_choice.scale = scale;
    if (window_surface && (window_surface->flags & SDL_FULLSCREEN)) {
        windowed_w = SCREEN_WIDTH * multiple;
        windowed_h = SCREEN_HEIGHT * multiple;
    } else {
        // The library keeps the window's top-left corner, so a larger window
        // would grow off the desktop's right and bottom edges.
        watch_pointer();
        WindowPlace before;
        const bool placed = read_window_place(before);
        resize_window(SCREEN_WIDTH * multiple, SCREEN_HEIGHT * multiple);
        if (placed && window_surface &&
            (window_surface->w != before.window_w || window_surface->h != before.window_h)) {
            const FramePosition to = recentred_frame(before, window_surface->w, window_surface->h, desktop_w, desktop_h);
            move_window_frame(to.x, to.y);
        }
    }
    if (window_choice_changed)
        window_choice_changed(window_choice);
}

void show_pointer(bool shown)
{
    // SDL 2's library holds the pointer in full screen, and a pointer both
    // held and hidden it hands to SDL 2's relative mouse mode: the position
    // the game reads then stays where it was (0,0 after a full-screen start),
    // and where the desktop sends no raw motion no move arrives at all. An
    // invisible cursor hides the pointer as well and leaves it where it is.
    // Once per change: menus ask in every frame after the pointer moved.
    if (pointer_shown_as == (shown ? 1 : 0))
        return;
    pointer_shown_as = shown ? 1 : 0;
    static SDL_Cursor *standard = nullptr;
    static SDL_Cursor *invisible = nullptr;
    if (!standard)
        standard = SDL_GetCursor();
    if (!invisible) {
        static Uint8 nothing[8 * 8 / 8] = {};
        invisible = SDL_CreateCursor(nothing, nothing, 8, 8, 0, 0);
    }
    SDL_ShowCursor(1);
    SDL_SetCursor(shown || !invisible ? standard : invisible);
}

bool pointer_moved_by_player()
{
    if (!watching_pointer)
        return true;
    int x, y;
    if (read_desktop_pointer(x, y) && x == watched_x && y == watched_y)
        return false;
    watching_pointer = false;
    return true;
}

FramePosition recentred_frame(const WindowPlace &before, int window_w, int window_h, int desktop_width,
                          int desktop_height)
{
    const int frame_w = before.frame_w + window_w - before.window_w;
    const int frame_h = before.frame_h + window_h - before.window_h;
    int x = before.x + (before.frame_w - frame_w) / 2;
    int y = before.y + (before.frame_h - frame_h) / 2;
    if (desktop_width > 0 && desktop_height > 0) {
        x = std::min(x, desktop_width - frame_w);
        y = std::min(y, desktop_height - frame_h);
    }
    return FramePosition{std::max(x, 0), std::max(y, 0)};
}

FramePosition centred_frame(const WindowPlace &now, int window_w, int window_h, int desktop_width,
                            int desktop_height)
{
    const int frame_w = now.frame_w - now.window_w + window_w;
    const int frame_h = now.frame_h - now.window_h + window_h;
    return FramePosition{std::max((desktop_width - frame_w) / 2, 0), std::max((desktop_height - frame_h) / 2, 0)};
}

void present_frame()
{
    SDL_Surface *window = window_surface;
    if (!window || !frames_drawn)
        return;
    // The picture, scaled, between black bars.
    if (screen != window)
        draw_scaled_picture(screen, window, shown_area(window));
    SDL_Flip(window);
}

void window_to_picture(int window_x, int window_y, int &x, int &y)
{
    if (!window_surface || screen == window_surface) {
        x = window_x;
        y = window_y;
        return;
    }
    const SDL_Rect area = shown_area(window_surface);
    // Rounded down, also left of and above the picture, so the bars map
    // outside it.
    auto to_picture = [](int offset, int span, int size) {
        const long scaled = static_cast<long>(offset) * size;
        return static_cast<int>(scaled >= 0 ? scaled / span : -((-scaled + span - 1) / span));
    };
    x = to_picture(window_x - area.x, area.w, SCREEN_WIDTH);
    y = to_picture(window_y - area.y, area.h, SCREEN_HEIGHT);
}
