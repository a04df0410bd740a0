// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/input.h"

#include "core/app.h"
#include "core/key_bindings.h"
#include "core/window.h"
#include "core/pad_layout.h"

InputTable input_table;
SDL_Event last_event;

namespace {

void set_slot(unsigned index, Uint8 value)
{
    if (index < INPUT_SLOTS)
        input_table[index] = value;
}

// Settled once for the joystick opened at start, so a release always clears
// the slot its press set.
bool pad_layout = false;

void set_button(int button, Uint8 value)
{
    const int slot = joystick_button_slot(button);
    if (slot != NO_SLOT)
        set_slot(slot, value);
}

// A pad has one d-pad: the hat's newest position replaces whatever direction
// it or the buttons standing for it set before.
void set_hat(Uint8 value)
{
    for (int slot = BUTTON_UP; slot <= BUTTON_UP_RIGHT; ++slot)
        input_table[slot] = 0;
    const int slot = HAT_SLOTS[value & 15];
    if (slot != NO_SLOT)
        input_table[slot] = 1;
}

// The stick in menus: a push past MENU_STICK_PUSH counts once, like a d-pad
// press; it counts again only after the stick has come back inside
// MENU_STICK_CENTRE. The gap between the two keeps a stick resting near one
// value from stepping the cursor on its own.
constexpr int MENU_STICK_PUSH = 16000;
constexpr int MENU_STICK_CENTRE = 8000;

struct StickAxis {
    int axis;
    int towards_low, towards_high;  // slots of a push to either end
    int pushed;                     // -1, 0 or 1 as the last read left it
};
StickAxis stick_axes[2] = {
    {0, BUTTON_LEFT, BUTTON_RIGHT, 0},
    {1, BUTTON_UP, BUTTON_DOWN, 0},
};

bool next_is_motion()
{
    SDL_Event next;
    return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) == 1 &&
           next.type == SDL_MOUSEMOTION;
}

// A window close asks to leave the program, whatever the rules.
bool pump(PumpRules rules)
{
    const bool taken = pump_event(rules);
    if (taken && last_event.type == SDL_QUIT)
        quit_requested = 1;
    // A stick push waits for a frame without an event, so a menu frame still
    // sees one input at most.
    if (rules == PumpRules::GAME || (rules == PumpRules::MENU && !taken))
        read_stick_push(rules);
    return taken;
}

}  // namespace

bool is_window_key(const SDL_keysym &key)
{
    return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT));
}

void read_stick_push(PumpRules rules)
{
    for (StickAxis &a : stick_axes) {
        const int v = SDL_JoystickGetAxis(joystick, a.axis);
        int pushed = a.pushed;
        if (v > MENU_STICK_PUSH)
            pushed = 1;
        else if (v < -MENU_STICK_PUSH)
            pushed = -1;
        else if (v > -MENU_STICK_CENTRE && v < MENU_STICK_CENTRE)
            pushed = 0;
        if (pushed != 0 && pushed != a.pushed && rules == PumpRules::MENU)
            input_table[pushed < 0 ? a.towards_low : a.towards_high] = 1;
        a.pushed = pushed;
    }
}

int mouse_button_slot(int button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return BUTTON_UP_LEFT;
    case SDL_BUTTON_MIDDLE: return BUTTON_LEFT;
    case SDL_BUTTON_RIGHT: return MOUSE_RIGHT_SLOT;
    case SDL_BUTTON_WHEELUP: return WHEEL_UP_SLOT;
    case SDL_BUTTON_WHEELDOWN: return WHEEL_DOWN_SLOT;
    default: return NO_SLOT;
    }
}

bool poll_input_event(SDL_Event &event)
{
    SDL_Event next;
    do {
        if (!SDL_PollEvent(&next))
            return false;
        // A moving pointer queues far more motions than there are frames;
        // only the latest says where it is. A motion followed by anything
        // else stays a frame of its own, so a tap still moves the cursor
        // before it accepts.
        while (next.type == SDL_MOUSEMOTION && next_is_motion())
            SDL_PollEvent(&next);
        // A window that changed size under a still pointer moved only the picture.
    } while (next.type == SDL_MOUSEMOTION && !pointer_moved_by_player());
    // The keypad's Enter is a second Return: whatever Return does, it does.
    if ((next.type == SDL_KEYDOWN || next.type == SDL_KEYUP) && next.key.keysym.sym == SDLK_KP_ENTER)
        next.key.keysym.sym = SDLK_RETURN;
    event = next;
    return true;
}

bool pump_event(PumpRules rules)
{
    if (!poll_input_event(last_event))
        return false;
    const SDL_Event &e = last_event;
    const bool debug = rules == PumpRules::DEBUG;
    switch (e.type) {
    case SDL_VIDEORESIZE:
        if (!debug)
            resize_window(e.resize.w, e.resize.h);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!debug && is_window_key(e.key.keysym)) {
            if (e.type == SDL_KEYDOWN)
                toggle_fullscreen();
            break;
        }
        // A key stands for the action the player bound it to (core/key_bindings.h).
        set_slot(static_cast<unsigned>(slot_of_key(e.key.keysym.sym)), e.type == SDL_KEYDOWN);
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (rules != PumpRules::GAME || e.jbutton.which == 0)
            set_button(e.jbutton.button, e.type == SDL_JOYBUTTONDOWN);
        break;
    case SDL_JOYHATMOTION:
        if (rules == PumpRules::MENU || (rules == PumpRules::GAME && e.jhat.which == 0))
            set_hat(e.jhat.value);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int slot = mouse_button_slot(e.button.button);
        if (rules == PumpRules::MENU && slot != NO_SLOT)
            set_slot(slot, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    default:
        break;
    }
    return true;
}

void clear_input_table()
{
    for (Uint8 &slot : input_table)
        slot = 0;
}

void open_joystick()
{
    // The stick's position is read when it is needed, so its motion events,
    // which a pad sends by the hundred while the stick moves, are never
    // queued: behind them a button press would wait seconds for its frame.
    SDL_EventState(SDL_JOYAXISMOTION, SDL_IGNORE);
    joystick = SDL_JoystickOpen(0);
    read_joystick_layout();
}

void read_joystick_layout()
{
    pad_layout = is_pad(SDL_JoystickNumButtons(joystick));
}

int joystick_button_slot(int button)
{
    return button_slot(pad_layout, button);
}

bool pump_menu_event() { return pump(PumpRules::MENU); }
bool pump_game_event() { return pump(PumpRules::GAME); }
bool pump_debug_event() { return pump(PumpRules::DEBUG); }

void forget_pointer_motion()
{
    if (last_event.type == SDL_MOUSEMOTION)
        last_event.type = SDL_NOEVENT;
}
