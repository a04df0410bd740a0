/* SDL's clock in the browser: milliseconds from the page's own clock, and a
   delay that hands the browser its turn (the game's loops are made to pause
   by ASYNCIFY), where a sleep of the C library would only spin and freeze the
   page. Takes the place of SDL's timer/unix/SDL_systimer.c; SDL's timer
   callbacks (SDL_AddTimer) are left out, as the game uses none. */
#include "SDL_config.h"
#include "SDL_timer.h"

#include <emscripten.h>

static double start_ms = -1.0;

Uint32 SDL_GetTicks(void)
{
    const double now = emscripten_get_now();
    if (start_ms < 0.0)
        start_ms = now;
    return (Uint32)(now - start_ms);
}

void SDL_Delay(Uint32 ms)
{
    emscripten_sleep(ms);
}
