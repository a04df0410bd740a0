// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/app.h"

#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/frame_input.h"
#include "core/input.h"
#include "core/pad_layout.h"
#include "core/presentation.h"
#include "core/window.h"

SDL_Surface *screen = nullptr;
SDL_Joystick *joystick = nullptr;
FPSmanager frame_manager;
bool audio_open = false;
// Start values: reset_core_state (core/core_reset.h).
Uint8 quit_requested;
bool frame_pacing = PACED_FROM_START;
bool frames_drawn = DRAWN_FROM_START;

namespace {

void report_no_screen(const char *reason)
{
    std::printf("SDL_SetVideoMode screen not initialised.\n");
    std::fflush(stdout);
    std::fprintf(stderr, "Tessel: no window could be opened (%s).\n", reason);
}

// Without a display SDL falls back to a driver no player can use: the classic
// library draws in the terminal, where the game can neither be seen properly
// nor stopped with Escape or Ctrl-C, and the library on SDL 2 draws into
// memory, where nothing shows at all. Those drivers are used only when the
// player names one.
bool no_display_driver()
{
    if (SDL_getenv("SDL_VIDEODRIVER"))
        return false;
    char name[32] = "";
    if (!SDL_VideoDriverName(name, sizeof name))
        return false;
    for (const char *unseen : {"aalib", "caca", "offscreen", "dummy"})
        if (std::strcmp(name, unseen) == 0)
            return true;
    return false;
}

// Without a display the classic library falls back to drawing in the
// terminal through libcaca, which takes the terminal over (its other screen,
// its title) before the game can see which driver it got and refuse it.
// Unless the player names a video driver, libcaca is handed its driver that
// draws nowhere while SDL starts, so that fallback is refused without a trace.
void start_video_away_from_the_terminal()
{
    const bool chosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    const char *caca = std::getenv("CACA_DRIVER");
    const bool players_caca = caca != nullptr;
    const std::string kept = players_caca ? caca : "";
    if (!chosen)
        setenv("CACA_DRIVER", "null", 1);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (chosen)
        return;
    if (players_caca)
        setenv("CACA_DRIVER", kept.c_str(), 1);
    else
        unsetenv("CACA_DRIVER");
}

// One subsystem at a time: on SDL 2 a single call gives up on all of them
// when one fails (a sound driver named in SDL_AUDIODRIVER that is not
// there), and the game then went on without video: it crashed, before it
// could read the desktop's size and open its window.
void start_subsystems()
{
    SDL_Init(SDL_INIT_TIMER);
    start_video_away_from_the_terminal();
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace

bool start_sdl(const WindowChoice &choice)
{
    request_pad_layout();
    prepare_presentation();
    start_subsystems();
    if (no_display_driver()) {
        // Gives the terminal back before anything is printed on it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        report_no_screen("no display; a driver that draws elsewhere is used only when"
                         " SDL_VIDEODRIVER names it");
        return false;
    }
    SDL_ShowCursor(0);
    if (!open_window(choice)) {
        report_no_screen(SDL_GetError());
        return false;
    }
    show_pointer(false);
    SDL_WM_SetCaption(WINDOW_CAPTION, nullptr);
    open_joystick();
    start_with_device_at_hand();
    TTF_Init();
    // Without a sound device the game still plays, silently: every sample and
    // music call checks audio_open first.
    audio_open = Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 256) == 0;
    if (!audio_open)
        std::fprintf(stderr, "Tessel: no sound device could be opened; playing silently.\n");
    return true;
}

void hint_at_the_keyboard()
{
    if (!joystick)
        std::fprintf(stderr, "Tessel: no joystick found; use the keyboard.\n");
}

bool start_sdl_unseen()
{
    // The picture's format and the images' conversions are a video mode's,
    // so the driver that draws into memory is set one, as --verify-replay
    // has it; nothing is ever drawn into it.
    // No timer thread either: nothing here waits, and a board runs several.
    use_no_window();
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !open_window(WindowChoice{})) {
        report_no_screen(SDL_GetError());
        return false;
    }
    return true;
}

void use_no_window()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void start_frame_pacing()
{
    SDL_initFramerate(&frame_manager);
    SDL_setFramerate(&frame_manager, FRAME_RATE);
}

void wait_for_frame_slot()
{
    if (frame_pacing)
        SDL_framerateDelay(&frame_manager);
}
