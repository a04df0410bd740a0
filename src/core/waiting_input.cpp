// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/waiting_input.h"

#include <SDL.h>

#include "core/app.h"

namespace {

// Escape, Clear, or a window close: the player wants out of the program.
bool is_leave(const SDL_Event &event)
{
    return event.type == SDL_QUIT ||
           (event.type == SDL_KEYDOWN &&
            (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_CLEAR));
}

bool is_press(const SDL_Event &event)
{
    return event.type == SDL_KEYDOWN || event.type == SDL_JOYBUTTONDOWN;
}

}  // namespace

bool take_loading_events()
{
    SDL_Event event;
    bool pressed = false;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            quit_requested = 1;
        pressed = pressed || event.type == SDL_KEYDOWN || event.type == SDL_JOYBUTTONDOWN ||
                  event.type == SDL_MOUSEBUTTONDOWN;
    }
    return pressed;
}

void wait_for_any_button()
{
    // An event record of its own: the screens' last event stays as it was.
    SDL_Event event;
    bool pressed = false;
    // Sleeps until the first press; after it, only what is already queued is
    // taken, so the press does not reach the screen that follows.
    while (pressed ? SDL_PollEvent(&event) : SDL_WaitEvent(&event)) {
        if (is_leave(event)) {
            quit_requested = 1;
            return;
        }
        if (is_press(event))
            pressed = true;
    }
}
