// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The handful of globals every screen shares for the whole run, and start-up.
#pragma once
#include <SDL.h>
#include <SDL_framerate.h>

#include "core/window.h"

constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 240;
constexpr int SCREEN_DEPTH = 16;
constexpr int FRAME_RATE = 30;
constexpr Uint32 VIDEO_FLAGS = SDL_HWSURFACE | SDL_RESIZABLE | SDL_DOUBLEBUF;
constexpr const char *WINDOW_CAPTION = "Tessel alpha 1";

extern SDL_Surface *screen;        // the 320x240 picture every screen draws into (core/window.h)
extern SDL_Joystick *joystick;     // joystick 0, the handheld's controls; may be null
extern FPSmanager frame_manager;   // every screen loop paces itself on this one
extern Uint8 quit_requested;       // 0 until the player asks to leave the program
extern bool audio_open;            // false when no sound device could be opened

// Brings up SDL, the window (320x240 on the handheld, a whole multiple of it
// on a desktop, or full screen, as the choice says), joystick 0, the font
// engine and the audio device. Returns false when the video mode cannot be set
// (after printing why); without a screen nothing else can run.
bool start_sdl(const WindowChoice &choice = WindowChoice{});

// For a player at a window without a joystick: a line on standard error
// that says the keyboard plays. A check run from the command line, which
// reads no input, says nothing of it.
void hint_at_the_keyboard();

// Called before start_sdl when the program is to run with no window and no
// sound (a replay checked from the command line): SDL's drivers that draw
// into memory and play into nothing.
void use_no_window();

// Called by main once loading is done: every screen loop paces itself on
// frame_manager from then on.
void start_frame_pacing();

// Every screen loop, once a frame before presenting it: waits for the
// frame's slot. While frame_pacing is false (a replay checked as fast as it
// will go) nothing waits.
extern bool frame_pacing;
constexpr bool PACED_FROM_START = true;  // frame_pacing's start value
void wait_for_frame_slot();

// False while no one will see the frames (a verifier checking replays for a
// board): play and its menus run exactly as they do, but nothing is drawn
// into the picture and nothing is shown, which is most of a frame's cost.
extern bool frames_drawn;
constexpr bool DRAWN_FROM_START = true;  // frames_drawn's start value

// The start of a verifier: a picture in memory, no window,
// no sound, no joystick and no fonts. False (after printing why) when even
// that cannot be had.
bool start_sdl_unseen();
