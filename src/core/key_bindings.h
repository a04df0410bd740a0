// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The player's own keys. Each action the keyboard has a key for (a d-pad
// direction, a face button, START, SELECT, the fast keys, the volume) can be
// given another key; the key pressed is then read as the action's first key
// would have been, so play, the screens and the replays see the same controls
// whatever keys are bound ("key-d" in a replay is the action B, whichever key
// the player gave it). Return, Backspace, Tab, Escape, PageUp and PageDown
// keep their work and are never bound.
#pragma once
#include <SDL.h>

enum KeyAction : Uint8 {
    ACTION_UP,
    ACTION_DOWN,
    ACTION_LEFT,
    ACTION_RIGHT,
    ACTION_B,
    ACTION_X,
    ACTION_Y,
    ACTION_A,
    ACTION_START,
    ACTION_SELECT,
    ACTION_P1_FAST,
    ACTION_P2_FAST,
    ACTION_VOLUME_UP,
    ACTION_VOLUME_DOWN,
    KEY_ACTION_COUNT,
};

// The key bound to each action; the defaults are the keys the game has
// always had (the arrows, d s w a, x, z, e r, v c).
struct KeyBindings {
    SDLKey keys[KEY_ACTION_COUNT];
};
extern KeyBindings key_bindings;

KeyBindings default_key_bindings();

// The action's first key, whose input slot its bound key sets.
SDLKey default_key(KeyAction action);

// What the action is called on the KEYS screen ("B: ACCEPT, SPEED B") and in
// the keys file ("b").
const char *action_label(KeyAction action);
const char *action_file_name(KeyAction action);
// Its name in a short line ("B", "START", "VOL+").
const char *action_short_name(KeyAction action);

// The input slot a key press sets: the bound action's first key for a bound
// key, none (NO_SLOT) for a first key whose action has another key now, and
// the key's own for every other key. While keys are read as themselves,
// always the key's own.
int slot_of_key(SDLKey key);

// Name entry is a text field: there a letter types itself whatever it is
// bound to, and the arrows, Return and Backspace do what they say on the
// keyboard. Switched with the typing of characters (core/frame_input.h).
void read_keys_as_themselves(bool on);

// A key that no action may take: it keeps a fixed job (Escape, Return,
// Backspace, Tab, PageUp, PageDown, F11) or is no key of its own (a modifier,
// an unknown key).
bool is_fixed_key(SDLKey key);

// Binding `key` to `action`. A key another action has is swapped: that
// action takes the key `action` had, so no action is ever left without one.
struct BindResult {
    enum Kind { BOUND, SWAPPED, REFUSED } kind;
    KeyAction other;  // SWAPPED: the action that had the key
};
BindResult bind_key(KeyBindings &bindings, KeyAction action, SDLKey key);

// The action a key is bound to, or KEY_ACTION_COUNT for none.
KeyAction action_of_key(const KeyBindings &bindings, SDLKey key);

// A key's name as the screens print it: upper case, "UP" for the up arrow,
// "SPACE", "KEYPAD 5"; at most 15 characters.
const char *key_label(SDLKey key);
