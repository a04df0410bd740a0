// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Drives the real screens headless and frame by frame. The test binary is
// linked with the SDL calls for time, events, presentation, the mouse and the
// analog stick wrapped, so a screen loop runs against a virtual clock and a
// script of events instead of the real ones, and never waits.
//
// Frames are counted by presentations (SDL_Flip). Events scripted for frame N
// join the event queue once N frames have been presented, and the screens take
// them one per frame, as they would from SDL's own queue. SDL_WaitEvent takes
// the next scripted event at once, whatever its frame, and throws FrameLimit
// when nothing is left to come.
#pragma once
#include <SDL.h>

#include <functional>
#include <string>

namespace harness {

// Back to frame 0 and tick 0, an empty script and queue, pointer at (0, 0),
// sticks centred, the handheld's joystick, no frame limit, no per-frame hook.
void reset();

// Script.
void drop_events();  // forgets every scripted and queued event, keeping the frame and clock
void at(int frame, const SDL_Event &event);
void press_key(int frame, SDLKey key);              // down at frame, up one frame later
void press_button(int frame, Uint8 button, Uint8 joystick_index = 0);
// Motion, then the left button down and up; `which` 1 (core's TOUCH_SCREEN)
// is a finger on a page's touch screen, 0 a mouse or the handheld's screen.
void tap(int frame, int x, int y, Uint8 which = 0);

SDL_Event key_down(SDLKey key);
SDL_Event key_up(SDLKey key);
SDL_Event button_down(Uint8 button, Uint8 joystick_index = 0);
SDL_Event button_up(Uint8 button, Uint8 joystick_index = 0);
SDL_Event mouse_motion(int x, int y);
SDL_Event mouse_down(Uint8 button, int x, int y, Uint8 which = 0);
SDL_Event mouse_up(Uint8 button, int x, int y, Uint8 which = 0);
SDL_Event quit_event();
SDL_Event resize_event(int w, int h);
SDL_Event hat_event(Uint8 value, Uint8 joystick_index = 0);  // hat 0 moves to value

// Analog stick values that SDL_JoystickGetAxis reports, and how many axes and
// buttons SDL_JoystickNumAxes and SDL_JoystickNumButtons claim (0 and 19 like
// the handheld by default). A pad as the desktop library presents it: 22 and 7.
void set_axis(int axis, Sint16 value);
void set_axis_count(int count);
void set_button_count(int count);

// The run.
int frames();       // presentations so far
Uint32 ticks();     // the virtual clock in milliseconds
int queued();       // events waiting in the queue

// Thrown from the presentation that reaches the limit, to stop a screen loop
// that would otherwise run on.
struct FrameLimit {};
void stop_after(int frames);

// Called at every presentation, after the frame count has advanced, with the
// presented surface.
void on_flip(std::function<void(int frame, SDL_Surface *presented)> hook);

// The colour of a pixel of a surface.
struct Rgb { Uint8 r, g, b; bool operator==(const Rgb &o) const { return r == o.r && g == o.g && b == o.b; } };
Rgb pixel(SDL_Surface *surface, int x, int y);

// A canvas laid out like `like` (a 16-bit screen) and of its size, whose
// every pixel differs from its neighbours, so a pixel drawn wrongly or not at
// all shows. The caller frees it.
SDL_Surface *patterned_canvas(const SDL_Surface *like);

// Saves a surface as an image (BMP).
void save_image(SDL_Surface *surface, const std::string &path);

// A test's picture for a person to look at, as <name>.bmp in the build's
// test-pictures folder: never a fixed place outside the build, where two
// builds' runs would overwrite each other.
void save_picture(SDL_Surface *surface, const std::string &name);

}  // namespace harness
