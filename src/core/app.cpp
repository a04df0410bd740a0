#include "core/app.h"

#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <cstdlib>


SDL_Surface *screen = nullptr;
SDL_Joystick *joystick = nullptr;
FPSmanager frame_manager;
Uint8 quit_requested = 0;
bool audio_open = false;

bool start_sdl(const WindowChoice &choice)
{
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
    SDL_ShowCursor(0);
    if (!open_window(choice)) {
        std::printf("SDL_SetVideoMode screen not initialised.\n");
        std::fflush(stdout);
        std::fprintf(stderr, "Tessel: no window could be opened (%s).\n", SDL_GetError());
        return false;
    }
    SDL_ShowCursor(0);
    SDL_WM_SetCaption(WINDOW_CAPTION, nullptr);
    joystick = SDL_JoystickOpen(0);
    TTF_Init();
    // Without a sound device the game still plays, silently: every sample and
    // music call checks audio_open first.
    audio_open = Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 256) == 0;
    if (!audio_open)
        std::fprintf(stderr, "Tessel: no sound device could be opened; playing silently.\n");
    if (!joystick)
        std::fprintf(stderr, "Tessel: no joystick found; use the keyboard.\n");
    return true;
}

void start_frame_pacing()
{
    SDL_initFramerate(&frame_manager);
    SDL_setFramerate(&frame_manager, FRAME_RATE);
}
