// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Where the game's window sits on the desktop. SDL 1.2 can neither tell nor
// change a window's place, so on an X11 desktop the game asks the X server
// itself; elsewhere (the handheld, Wayland) nothing is known and nothing
// moves. Called by core/window.cpp around a size the game itself gives the
// window, never for a resize the player made.
#pragma once

struct WindowPlace {
    int x = 0, y = 0;              // the frame's top-left corner on the desktop
    int frame_w = 0, frame_h = 0;  // the frame: the window and its decorations
    int window_w = 0, window_h = 0;
};

struct FramePosition {
    int x, y;
};

// The window's place now. False where it cannot be told.
bool read_window_place(WindowPlace &place);

// Asks for the frame's top-left corner at (x, y), keeping the window's size.
void move_window_frame(int x, int y);

// Where the pointer is on the desktop. False where it cannot be told.
bool read_desktop_pointer(int &x, int &y);
