// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

/* The events of SDL's "dummy" video driver, from the page: the page's key,
   pointer and touch handlers queue what happened (web/library_tessel.js), in
   the picture's own coordinates, and every SDL_PumpEvents hands the queue to
   SDL as its other drivers hand theirs. This file takes the place of the
   driver's SDL_nullevents.c, which has no events at all. */
#include "SDL_config.h"
#include "SDL.h"
#include "events/SDL_sysevents.h"
#include "events/SDL_events_c.h"
#include "video/dummy/SDL_nullvideo.h"
#include "video/dummy/SDL_nullevents_c.h"

/* What the page queued, one event per call; 0 when nothing is left. The
   record's kind is one of these, its other fields as the kind says. */
enum {
    PAGE_KEY_DOWN = 1,   /* key, the character it types */
    PAGE_KEY_UP = 2,     /* key */
    PAGE_MOTION = 3,     /* x, y */
    PAGE_BUTTON_DOWN = 4,/* button, x, y */
    PAGE_BUTTON_UP = 5,  /* button, x, y */
    PAGE_FOCUS = 6,      /* gained (1) or lost (0) */
    PAGE_TOUCH_DOWN = 7, /* a finger: 1, x, y */
    PAGE_TOUCH_UP = 8,   /* 1, x, y */
};
extern int tessel_page_next_event(int *record);

/* A mouse button event marked as a finger's on the touch screen: `which` is
   1 (the game's TOUCH_SCREEN, src/core/input.h), which SDL's own
   SDL_PrivateMouseButton cannot set. SDL's record of the buttons held is
   left as it is: the game reads buttons from their events alone. */
static void post_touch(int down, int x, int y)
{
    SDL_Event event;
    SDL_memset(&event, 0, sizeof event);
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.which = 1;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = (Uint16)x;
    event.button.y = (Uint16)y;
    SDL_PushEvent(&event);
}

void DUMMY_PumpEvents(_THIS)
{
    int record[4];
    int kind, x, y;
    (void)this;
    while ((kind = tessel_page_next_event(record)) != 0) {
        SDL_keysym key;
        switch (kind) {
        case PAGE_KEY_DOWN:
        case PAGE_KEY_UP:
            SDL_memset(&key, 0, sizeof key);
            key.sym = (SDLKey)record[0];
            /* The typed character, only while the program asked for them,
               as SDL's other drivers report it. */
            key.unicode = SDL_EnableUNICODE(-1) ? (Uint16)record[1] : 0;
            SDL_PrivateKeyboard(kind == PAGE_KEY_DOWN ? SDL_PRESSED : SDL_RELEASED, &key);
            break;
        case PAGE_MOTION:
            SDL_PrivateMouseMotion(0, 0, (Sint16)record[0], (Sint16)record[1]);
            break;
        case PAGE_BUTTON_DOWN:
        case PAGE_BUTTON_UP:
            /* The pointer first goes where the button was pressed, as a
               touch arrives with its place. */
            SDL_GetMouseState(&x, &y);
            if (x != record[1] || y != record[2])
                SDL_PrivateMouseMotion(0, 0, (Sint16)record[1], (Sint16)record[2]);
            SDL_PrivateMouseButton(kind == PAGE_BUTTON_DOWN ? SDL_PRESSED : SDL_RELEASED,
                                   (Uint8)record[0], (Sint16)record[1], (Sint16)record[2]);
            break;
        case PAGE_TOUCH_DOWN:
        case PAGE_TOUCH_UP:
            SDL_GetMouseState(&x, &y);
            if (x != record[1] || y != record[2])
                SDL_PrivateMouseMotion(0, 0, (Sint16)record[1], (Sint16)record[2]);
            post_touch(kind == PAGE_TOUCH_DOWN, record[1], record[2]);
            break;
        case PAGE_FOCUS:
            SDL_PrivateAppActive((Uint8)record[0], SDL_APPINPUTFOCUS);
            break;
        default:
            break;
        }
    }
}

void DUMMY_InitOSKeymap(_THIS)
{
    (void)this;
}
