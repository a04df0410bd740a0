// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

/* SDL's clock in the browser: milliseconds from the page's own clock, and a
   delay that hands the browser its turn (the game's loops are made to pause
   by ASYNCIFY), where a sleep of the C library would only spin and freeze the
   page. Takes the place of SDL's timer/unix/SDL_systimer.c; SDL's timer
   callbacks (SDL_AddTimer) are left out, as the game uses none. */
#include "SDL_config.h"
#include "SDL_error.h"
#include "SDL_timer.h"

#include <emscripten.h>

/* Milliseconds since the page began to load. */
Uint32 SDL_GetTicks(void)
{
    return (Uint32)emscripten_get_now();
}

void SDL_Delay(Uint32 ms)
{
    emscripten_sleep(ms);
}

/* SDL's timer thread, which its callbacks (SDL_AddTimer) would need: none in
   the page, and the game starts none. */
int SDL_SYS_TimerInit(void)
{
    SDL_SetError("No timer callbacks in the page");
    return -1;
}

void SDL_SYS_TimerQuit(void)
{
}

int SDL_SYS_StartTimer(void)
{
    return -1;
}

void SDL_SYS_StopTimer(void)
{
}
