// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

/* SDL_gfx's frame-rate manager for the browser build, with the same
   arithmetic as on the desktop: each frame is due at a whole multiple of
   1000/rate milliseconds from the base, the wait is an SDL_Delay (which in
   the browser hands the page its turn), and a frame that comes late starts a
   new base. */
#include <SDL.h>
#include <SDL_framerate.h>

static Uint32 ticks_not_zero(void)
{
    const Uint32 ticks = SDL_GetTicks();
    return ticks == 0 ? 1 : ticks;
}

void SDL_initFramerate(FPSmanager *manager)
{
    manager->framecount = 0;
    manager->rate = FPS_DEFAULT;
    manager->rateticks = 1000.0f / (float)FPS_DEFAULT;
    manager->baseticks = ticks_not_zero();
    manager->lastticks = manager->baseticks;
}

int SDL_setFramerate(FPSmanager *manager, Uint32 rate)
{
    if (rate < FPS_LOWER_LIMIT || rate > FPS_UPPER_LIMIT)
        return -1;
    manager->framecount = 0;
    manager->rate = rate;
    manager->rateticks = 1000.0f / (float)rate;
    return 0;
}

int SDL_getFramerate(FPSmanager *manager)
{
    return manager ? (int)manager->rate : -1;
}

Uint32 SDL_framerateDelay(FPSmanager *manager)
{
    Uint32 now, due, passed;
    if (!manager)
        return 0;
    if (manager->baseticks == 0)
        SDL_initFramerate(manager);
    ++manager->framecount;
    now = ticks_not_zero();
    passed = now - manager->lastticks;
    manager->lastticks = now;
    due = manager->baseticks + (Uint32)((float)manager->framecount * manager->rateticks);
    if (now <= due) {
        SDL_Delay(due - now);
    } else {
        manager->framecount = 0;
        manager->baseticks = ticks_not_zero();
    }
    return passed;
}
