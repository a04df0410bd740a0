// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

/* Gamepads in the browser, through the page's Gamepad API. A pad with the
   browser's standard layout is presented in the order of SDL's game
   controllers (core/pad_layout.h), so the bottom face button accepts and the
   right one goes back, as with SDL 1.2 on SDL 2 on a desktop; its first two
   axes are the left stick. Takes the place of SDL's dummy joystick driver. */
#include "SDL_config.h"
#include "SDL_joystick.h"
#include "joystick/SDL_sysjoystick.h"
#include "joystick/SDL_joystick_c.h"
#include "SDL_events.h"

enum { PAD_BUTTONS = 15, PAD_AXES = 4 };

/* The number of pads the page sees; the state of one (buttons 0 or 1, axes
   -32768..32767); false when it is gone. */
extern int tessel_page_pad_count(void);
extern int tessel_page_read_pad(int index, int *buttons, int button_count, int *axes, int axis_count);

int SDL_SYS_JoystickInit(void)
{
    SDL_numjoysticks = tessel_page_pad_count();
    return 0;
}

const char *SDL_SYS_JoystickName(int index)
{
    (void)index;
    return "Gamepad";
}

int SDL_SYS_JoystickOpen(SDL_Joystick *joystick)
{
    joystick->nbuttons = PAD_BUTTONS;
    joystick->naxes = PAD_AXES;
    joystick->nhats = 0;
    joystick->nballs = 0;
    return 0;
}

void SDL_SYS_JoystickUpdate(SDL_Joystick *joystick)
{
    int buttons[PAD_BUTTONS];
    int axes[PAD_AXES];
    int i;
    if (!tessel_page_read_pad(joystick->index, buttons, PAD_BUTTONS, axes, PAD_AXES)) {
        /* Gone: nothing is left held. */
        SDL_memset(buttons, 0, sizeof buttons);
        SDL_memset(axes, 0, sizeof axes);
    }
    for (i = 0; i < PAD_BUTTONS; ++i)
        if (joystick->buttons[i] != buttons[i])
            SDL_PrivateJoystickButton(joystick, (Uint8)i, buttons[i] ? SDL_PRESSED : SDL_RELEASED);
    for (i = 0; i < PAD_AXES; ++i)
        if (joystick->axes[i] != axes[i])
            SDL_PrivateJoystickAxis(joystick, (Uint8)i, (Sint16)axes[i]);
}

void SDL_SYS_JoystickClose(SDL_Joystick *joystick)
{
    (void)joystick;
}

void SDL_SYS_JoystickQuit(void)
{
}
