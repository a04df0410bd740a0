// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/window_place.h"

#include <SDL.h>

// Only where the build found Xlib: a cross build for the handheld has the
// library's X11 driver on but no X11 headers to ask it with.
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TESSEL_X11)
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace {

// The X11 side of the window, with the library's lock held for as long as
// this lives: the calls below share the library's own connection.
struct X11Window {
    SDL_SysWMinfo info;
    bool ok = false;

    X11Window()
    {
        SDL_VERSION(&info.version);
        ok = SDL_GetWMInfo(&info) == 1 && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display && window();
        if (ok && info.info.x11.lock_func)
            info.info.x11.lock_func();
    }
    ~X11Window()
    {
        if (ok && info.info.x11.unlock_func)
            info.info.x11.unlock_func();
    }
    Display *display() const { return info.info.x11.display; }
    // The window the window manager sees: the classic library draws into a
    // child of it; the library on SDL 2 names only the one.
    Window window() const { return info.info.x11.wmwindow ? info.info.x11.wmwindow : info.info.x11.window; }
};

// The window manager's frame around the window: its ancestor just below the
// root, or the window itself when nothing has taken it in.
Window frame_of(Display *display, Window window)
{
    Window at = window;
    for (int depth = 0; depth < 16; ++depth) {
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, at, &root, &parent, &children, &count))
            return at;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return at;
        at = parent;
    }
    return at;
}

bool read_place(Display *display, Window window, WindowPlace &place, int &window_x, int &window_y)
{
    Window root, child;
    int x, y;
    unsigned int w, h, border, depth;
    if (!XGetGeometry(display, window, &root, &x, &y, &w, &h, &border, &depth))
        return false;
    place.window_w = static_cast<int>(w);
    place.window_h = static_cast<int>(h);
    if (!XTranslateCoordinates(display, window, root, 0, 0, &window_x, &window_y, &child))
        return false;
    const Window frame = frame_of(display, window);
    if (!XGetGeometry(display, frame, &root, &x, &y, &w, &h, &border, &depth))
        return false;
    place.x = x;
    place.y = y;
    place.frame_w = static_cast<int>(w + 2 * border);
    place.frame_h = static_cast<int>(h + 2 * border);
    return true;
}

}  // namespace

bool read_window_place(WindowPlace &place)
{
    const X11Window x11;
    int window_x, window_y;
    return x11.ok && read_place(x11.display(), x11.window(), place, window_x, window_y);
}

void move_window_frame(int x, int y)
{
    const X11Window x11;
    WindowPlace now;
    int window_x, window_y;
    if (!x11.ok || !read_place(x11.display(), x11.window(), now, window_x, window_y))
        return;
    // A window manager reads a move by the window's gravity: most place the
    // frame's corner where the window asked to be, but with static gravity
    // the window itself goes there, inside its decorations.
    XSizeHints hints;
    long supplied = 0;
    const bool stays = XGetWMNormalHints(x11.display(), x11.window(), &hints, &supplied) &&
                       (hints.flags & PWinGravity) && hints.win_gravity == StaticGravity;
    if (stays) {
        x += window_x - now.x;
        y += window_y - now.y;
    }
    XMoveWindow(x11.display(), x11.window(), x, y);
    XFlush(x11.display());
}

bool read_desktop_pointer(int &x, int &y)
{
    const X11Window x11;
    Window root, child;
    int window_x, window_y;
    unsigned int buttons;
    return x11.ok && XQueryPointer(x11.display(), x11.window(), &root, &child, &x, &y, &window_x, &window_y, &buttons);
}

#else

// No window system the game can ask: the window stays where it is.
bool read_window_place(WindowPlace &) { return false; }
void move_window_frame(int, int) {}
bool read_desktop_pointer(int &, int &) { return false; }

#endif
