// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/frame_input.h"

#include <algorithm>

#include "core/app.h"
#include "core/key_bindings.h"
#include "core/long_touch.h"
#include "core/pad_layout.h"
#include "core/platform.h"
#include "core/window.h"

FrameInput frame_input;

namespace {

// What a touch says the player holds: the keyboard on a desktop, whose mouse
// lies beside it; the handheld's controls on the handheld, whose screen it is.
Uint8 touch_device = DEVICE_KEYBOARD;

// Name entry asks for the characters keys type; off from the start
// (reset_frame_input).
bool typing;

bool is_modifier(SDLKey key)
{
    return key >= SDLK_NUMLOCK && key <= SDLK_COMPOSE;
}

Sint16 clamped(int v)
{
    return static_cast<Sint16>(std::clamp(v, -32768, 32767));
}

void set_event(FrameInput &in, InputEvent kind, int slot)
{
    in.event = kind;
    in.event_control = control_of_slot(slot);
}

// A letter (as upper case), a digit or a space, as a name holds them: what
// the keyboard's layout typed when SDL tells, else what the key is named.
Uint8 typed_character(const SDL_keysym &key)
{
    int c = key.unicode;
    if (c == 0) {
        if (key.sym >= SDLK_KP0 && key.sym <= SDLK_KP9)
            c = '0' + (key.sym - SDLK_KP0);
        else if (key.sym < 128)
            c = key.sym;
    }
    if (c >= 'a' && c <= 'z')
        c -= 'a' - 'A';
    const bool in_names = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
    return in_names ? static_cast<Uint8>(c) : 0;
}

// The event the pump took, by the same rules: an event the rules ignore is
// only OTHER.
void read_event(FrameInput &in, PumpRules rules)
{
    const SDL_Event &e = last_event;
    const bool game = rules == PumpRules::GAME;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (is_modifier(e.key.keysym.sym) || (rules != PumpRules::DEBUG && is_window_key(e.key.keysym)))
            in.event = INPUT_OTHER;
        else
            set_event(in, e.type == SDL_KEYDOWN ? INPUT_KEY_DOWN : INPUT_KEY_UP, slot_of_key(e.key.keysym.sym));
        if (typing && e.type == SDL_KEYDOWN)
            in.typed = typed_character(e.key.keysym);
        if (e.type == SDL_KEYDOWN)
            in.key = static_cast<Uint16>(e.key.keysym.sym);
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (game && e.jbutton.which != 0)
            in.event = INPUT_OTHER;
        else
            set_event(in, e.type == SDL_JOYBUTTONDOWN ? INPUT_BUTTON_DOWN : INPUT_BUTTON_UP,
                      joystick_button_slot(e.jbutton.button));
        break;
    case SDL_JOYHATMOTION:
        if (rules == PumpRules::DEBUG || (game && e.jhat.which != 0))
            in.event = INPUT_OTHER;
        else
            set_event(in, INPUT_HAT, HAT_SLOTS[e.jhat.value & 15]);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        set_event(in, e.type == SDL_MOUSEBUTTONDOWN ? INPUT_MOUSE_DOWN : INPUT_MOUSE_UP,
                  mouse_button_slot(e.button.button));
        break;
    case SDL_MOUSEMOTION:
        in.event = INPUT_POINTER_MOTION;
        break;
    case SDL_QUIT:
        in.event = INPUT_CLOSE;
        break;
    default:
        in.event = INPUT_OTHER;
        break;
    }
}

// A press says which device the player holds; releases, the pointer and the
// rest say nothing. `finger`: the press came from a touch screen's finger.
Uint8 device_after(const FrameInput &in, bool finger, Uint8 device)
{
    switch (in.event) {
    case INPUT_KEY_DOWN:
        return DEVICE_KEYBOARD;
    case INPUT_BUTTON_DOWN:
    case INPUT_STICK_PUSH:
        return DEVICE_CONTROLS;
    case INPUT_HAT:
        if (in.event_control != NO_CONTROL)
            return DEVICE_CONTROLS;
        return device;
    case INPUT_MOUSE_DOWN:
        // The handheld's screen is part of its controls, whatever touched it.
        if (in.event_control == BUTTON_TOUCH)
            return finger && touch_device == DEVICE_KEYBOARD ? Uint8(DEVICE_TOUCH) : touch_device;
        return device;
    default:
        return device;
    }
}

// Where a click went down is where it acts, even when the pointer has moved
// on since: the wheel alone (which the SDL 2 library reports at 0,0) is read
// where the pointer is.
bool clicked_at(const SDL_Event &e, int &window_x, int &window_y)
{
    if ((e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_MOUSEBUTTONUP) || e.button.button > SDL_BUTTON_RIGHT)
        return false;
    window_x = e.button.x;
    window_y = e.button.y;
    return true;
}

}  // namespace

namespace {

// The player's own input while a replay feeds the frames, kept apart so the
// device the player last used carries on from their own presses.
FrameInput players_input;
FrameInput (*feed)(const FrameInput &live, PumpRules rules) = nullptr;

FrameInput read_frame_input(PumpRules rules, Uint8 device)
{
    FrameInput in{};
    in.event_control = NO_CONTROL;
    if (rules == PumpRules::MENU)
        clear_input_table();
    const bool taken = rules == PumpRules::MENU   ? pump_menu_event()
                       : rules == PumpRules::GAME ? pump_game_event()
                                                  : pump_debug_event();
    for (int control = 0; control < CONTROL_COUNT; ++control)
        if (input_table[slot_of_control(control)])
            in.down |= control_bit(control);
    if (taken) {
        read_event(in, rules);
    } else if (rules == PumpRules::MENU && in.down != 0) {
        // The menus forget the table before they poll, so a control down
        // without an event is the stick's push. Play and the debug screens
        // keep theirs: there a control down without an event is one held
        // since its own press, and the frame took nothing.
        in.event = INPUT_STICK_PUSH;
        for (int control = 0; control < CONTROL_COUNT && in.event_control == NO_CONTROL; ++control)
            if (in.down & control_bit(control))
                in.event_control = static_cast<Uint8>(control);
    }
    in.pointer_moved = last_event.type == SDL_MOUSEMOTION;
    int window_x = 0, window_y = 0, x = 0, y = 0;
    if (!(taken && clicked_at(last_event, window_x, window_y)))
        SDL_GetMouseState(&window_x, &window_y);
    window_to_picture(window_x, window_y, x, y);
    in.pointer_x = clamped(x);
    in.pointer_y = clamped(y);
    in.stick_x = SDL_JoystickGetAxis(joystick, 0);
    in.stick_y = SDL_JoystickGetAxis(joystick, 1);
    follow_long_touch(in, rules);
    const bool finger = taken && last_event.type == SDL_MOUSEBUTTONDOWN && last_event.button.which == TOUCH_SCREEN;
    in.device = device_after(in, finger, device);
    return in;
}

}  // namespace

void (*frame_input_taken)(const FrameInput &in, PumpRules rules) = nullptr;

void start_with_device_at_hand()
{
    const bool handheld = on_handheld();
    touch_device = handheld ? DEVICE_CONTROLS : DEVICE_KEYBOARD;
    // SDL counts no buttons (-1) when no joystick was opened.
    const bool controls = handheld || SDL_JoystickNumButtons(joystick) > 0;
    frame_input.device = controls ? DEVICE_CONTROLS : DEVICE_KEYBOARD;
}

void reset_frame_input()
{
    frame_input = FrameInput{};
    forget_long_touch();
    type_characters(false);
    start_with_device_at_hand();
}

void type_characters(bool on)
{
    if (on == typing)
        return;
    typing = on;
    SDL_EnableUNICODE(on ? 1 : 0);
    read_keys_as_themselves(on);
}

void take_frame_input(PumpRules rules)
{
    if (!feed) {
        frame_input = read_frame_input(rules, frame_input.device);
        if (frame_input_taken)
            frame_input_taken(frame_input, rules);
        return;
    }
    // The player's presses only matter to the feed now, which they may end:
    // taken as a menu takes them, each counts once.
    players_input = read_frame_input(PumpRules::MENU, players_input.device);
    frame_input = feed(players_input, rules);
}

void feed_frame_input(FrameInput (*next)(const FrameInput &live, PumpRules rules))
{
    players_input = frame_input;
    feed = next;
}

void stop_feeding_frame_input()
{
    if (!feed)
        return;
    feed = nullptr;
    frame_input = players_input;
}

void forget_controls()
{
    frame_input.down = 0;
    clear_input_table();
}

bool feeding_frame_input()
{
    return feed != nullptr;
}

bool is_press(const FrameInput &in)
{
    switch (in.event) {
    case INPUT_KEY_DOWN:
    case INPUT_BUTTON_DOWN:
    case INPUT_STICK_PUSH:
        return true;
    case INPUT_HAT:
        return in.event_control != NO_CONTROL;
    case INPUT_MOUSE_DOWN:
        return in.event_control == BUTTON_TOUCH;
    default:
        return false;
    }
}

bool any_press()
{
    return is_press(frame_input);
}

bool tapped()
{
    return frame_input.event == INPUT_MOUSE_DOWN && frame_input.event_control == BUTTON_TOUCH;
}

bool right_clicked()
{
    return frame_input.event == INPUT_MOUSE_DOWN && frame_input.event_control == MOUSE_RIGHT;
}
