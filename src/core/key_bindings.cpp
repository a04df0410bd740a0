// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/key_bindings.h"

#include <cctype>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "core/pad_layout.h"

// Turns a keyboard key into the input-table slot of the action the player bound it to, and edits
// those bindings. Each action has one fixed slot, numbered by its first key in ACTIONS; rebinding
// changes which key leads to that slot, never the slot itself. The pump's key events go through
// slot_of_key, which searches key_bindings, while bind_key works on whichever set it is given and
// keeps its keys distinct.
KeyBindings key_bindings = default_key_bindings();

namespace {

struct ActionInfo {
    // Both the default key and the slot the action sets under any binding, so changing it moves
    // the slot too.
    SDLKey first_key;
    const char *label;
    const char *short_name;
    const char *file_name;
};

// In the order of KeyAction. The labels say what the action does in the
// menus and in play, player 2's direction included (player 2 steers with the
// face buttons' keys; player 3 has the analog stick alone).
constexpr ActionInfo ACTIONS[] = {
    {SDLK_UP, "MOVE UP", "UP", "up"},
    {SDLK_DOWN, "MOVE DOWN", "DOWN", "down"},
    {SDLK_LEFT, "MOVE LEFT", "LEFT", "left"},
    {SDLK_RIGHT, "MOVE RIGHT", "RIGHT", "right"},
    {SDLK_d, "B: ACCEPT, SPEED B, P2 RIGHT", "B", "b"},
    {SDLK_s, "X: BACK, SPEED X, P2 DOWN", "X", "x"},
    {SDLK_w, "Y: SPEED Y, P2 UP", "Y", "y"},
    {SDLK_a, "A: P2 LEFT", "A", "a"},
    {SDLK_x, "START: PAUSE, CONTINUE", "START", "start"},
    {SDLK_z, "SELECT: NEXT TRACK", "SELECT", "select"},
    {SDLK_e, "PLAYER 1 FAST", "P1 FAST", "p1-fast"},
    {SDLK_r, "PLAYER 2 FAST", "P2 FAST", "p2-fast"},
    {SDLK_v, "VOLUME UP", "VOL+", "volume-up"},
    {SDLK_c, "VOLUME DOWN", "VOL-", "volume-down"},
};
// Only the count is checked: a row out of KeyAction's order would still compile and give actions
// each other's keys and labels.
static_assert(std::size(ACTIONS) == KEY_ACTION_COUNT, "every action has its first key");

bool is_modifier_key(SDLKey key)
{
    return key >= SDLK_NUMLOCK && key <= SDLK_COMPOSE;
}

}  // namespace

KeyBindings default_key_bindings()
{
    KeyBindings b{};
    for (int a = 0; a < KEY_ACTION_COUNT; ++a)
        b.keys[a] = ACTIONS[a].first_key;
    return b;
}

// These four index ACTIONS unchecked, so KEY_ACTION_COUNT, the "no action" result, must not be
// passed.
SDLKey default_key(KeyAction action) { return ACTIONS[action].first_key; }
const char *action_label(KeyAction action) { return ACTIONS[action].label; }
const char *action_file_name(KeyAction action) { return ACTIONS[action].file_name; }
const char *action_short_name(KeyAction action) { return ACTIONS[action].short_name; }

KeyAction action_of_key(const KeyBindings &bindings, SDLKey key)
{
    for (int a = 0; a < KEY_ACTION_COUNT; ++a)
        if (bindings.keys[a] == key)
            return static_cast<KeyAction>(a);
    return KEY_ACTION_COUNT;
}

namespace {
bool as_themselves = false;
}  // namespace

void read_keys_as_themselves(bool on)
{
    as_themselves = on;
}

int slot_of_key(SDLKey key)
{
    if (as_themselves)
        return key;
    const KeyAction bound = action_of_key(key_bindings, key);
    if (bound != KEY_ACTION_COUNT)
        return ACTIONS[bound].first_key;
    for (const ActionInfo &a : ACTIONS)
        if (a.first_key == key)
            return NO_SLOT;  // its action has another key now
    return key;
}

bool is_fixed_key(SDLKey key)
{
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_RETURN:
    case SDLK_BACKSPACE:
    case SDLK_TAB:
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN:
    case SDLK_F11:
        return true;
    default:
        // Key numbers index the input table, so those outside SDL's range are refused along with
        // the modifiers.
        return key <= SDLK_UNKNOWN || key >= SDLK_LAST || is_modifier_key(key);
    }
}

BindResult bind_key(KeyBindings &bindings, KeyAction action, SDLKey key)
{
    if (action >= KEY_ACTION_COUNT || is_fixed_key(key))
        return {BindResult::REFUSED, KEY_ACTION_COUNT};
    const KeyAction other = action_of_key(bindings, key);
    // Without this test, binding an action to the key it already has would be reported as a swap
    // with itself.
    if (other == action)
        return {BindResult::BOUND, KEY_ACTION_COUNT};
    if (other != KEY_ACTION_COUNT) {
        // The other action takes the old key before it is overwritten: giving D to MOVE UP leaves
        // B on Up, and neither action without a key.
        bindings.keys[other] = bindings.keys[action];
        bindings.keys[action] = key;
        return {BindResult::SWAPPED, other};
    }
    bindings.keys[action] = key;
    return {BindResult::BOUND, KEY_ACTION_COUNT};
}

// The text lasts until the fourth call after this one reuses its buffer, and is cut at 15
// characters.
const char *key_label(SDLKey key)
{
    // A few at once may be in use in one line of text.
    static char labels[4][16];
    static int next = 0;
    char *label = labels[next];
    next = (next + 1) % 4;
    const char *name = key > SDLK_UNKNOWN && key < SDLK_LAST ? SDL_GetKeyName(key) : nullptr;
    if (!name || !*name || std::string_view(name) == "unknown key")
        std::snprintf(label, sizeof labels[0], "KEY %d", static_cast<int>(key));
    else
        std::snprintf(label, sizeof labels[0], "%s", name);
    for (char *c = label; *c; ++c)
        *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    return label;
}
