// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/prompts.h"

#include <cstring>
#include <string>

#include "core/frame_input.h"
#include "core/key_bindings.h"

namespace {

// Each line as the handheld's texts have it, in keys, and for a touch screen
// alone: the START key or Backspace is START, the B key or Return B, and the
// arrows (or the keys the player gave the directions) the d-pad; name entry
// is typed. A finger taps where a button is pressed; a line with nothing to
// tap (null) keeps the buttons' words, which a pad beside the screen reads.
// Every line fits where it is drawn, in each wording, with the first keys.
struct Wording {
    const char *buttons;
    const char *keys;
    const char *touch;
};
const Wording WORDINGS[] = {
    {"PRESS START TO CONTINUE", "PRESS {START} OR BACKSPACE TO CONTINUE", "TAP TO CONTINUE"},
    {"PRESS ANY BUTTON TO CONTINUE", "PRESS ANY KEY TO CONTINUE", "TAP TO CONTINUE"},
    // Name entry's four lines: a keyboard types the name, and its last line
    // is the buttons' own. A touch screen has a face of its own
    // (screens/touch_letters.h).
    {"PRESS UP AND DOWN ON JOYSTICK TO", "TYPE YOUR NAME. BACKSPACE DELETES,", nullptr},
    {"CHANGE CHARACTER. PRESS B TO", "LEFT AND RIGHT MOVE, UP AND DOWN", nullptr},
    {"ACCEPT, X TO CANCEL AND START TO", "CHANGE A LETTER. PRESS RETURN TO", nullptr},
    // The control options' rows: the speeds belong to buttons, which a
    // finger has not.
    {"BUTTON X SPEED = ", "KEY {X} SPEED = ", nullptr},
    {"BUTTON B SPEED = ", "KEY {B} SPEED = ", nullptr},
    {"BUTTON Y SPEED = ", "KEY {Y} SPEED = ", nullptr},
    // Help and the highscore view turn on a tap at either side, and close
    // on one in the middle.
    {"LEFT OR RIGHT: MORE HELP, B: CONTINUE", "{LEFTRIGHT}: MORE HELP, RETURN: CONTINUE",
     "TAP A SIDE: MORE HELP, MIDDLE: CONTINUE"},
    {"PRESS LEFT OR RIGHT TO CHANGE", "PRESS LEFT OR RIGHT TO CHANGE", "TAP LEFT OR RIGHT TO CHANGE"},
    // The pause menu's way back to the game (Escape and the right button
    // are the desktop's; a finger taps RESUME).
    {"PRESS X TO GO BACK TO THE GAME", "{X}, ESCAPE OR RIGHT CLICK: BACK TO THE GAME",
     "TAP RESUME TO GO BACK TO THE GAME"},
    // The scan's progress frame.
    {"ESCAPE OR X STOPS THE SCAN", "ESCAPE OR {X} STOPS THE SCAN", nullptr},
};

struct Token {
    const char *name;
    KeyAction action;
};
const Token TOKENS[] = {
    {"B", ACTION_B}, {"X", ACTION_X}, {"Y", ACTION_Y}, {"A", ACTION_A},
    {"START", ACTION_START}, {"SELECT", ACTION_SELECT}, {"UP", ACTION_UP},
    {"DOWN", ACTION_DOWN}, {"LEFT", ACTION_LEFT}, {"RIGHT", ACTION_RIGHT},
    {"P1FAST", ACTION_P1_FAST}, {"P2FAST", ACTION_P2_FAST}, {"VOLUP", ACTION_VOLUME_UP},
    {"VOLDOWN", ACTION_VOLUME_DOWN},
};

bool on_first_key(KeyAction action)
{
    return key_bindings.keys[action] == default_key(action);
}

const char *key_of(KeyAction action)
{
    return key_label(key_bindings.keys[action]);
}

// What a token stands for; false for a name that is no token.
bool expand(const std::string &name, std::string &out)
{
    const bool arrows = on_first_key(ACTION_UP) && on_first_key(ACTION_DOWN) && on_first_key(ACTION_LEFT) &&
                        on_first_key(ACTION_RIGHT);
    if (name == "ARROWS") {
        out += arrows ? "ARROWS" : std::string(key_of(ACTION_UP)) + " " + key_of(ACTION_LEFT) + " " +
                                       key_of(ACTION_DOWN) + " " + key_of(ACTION_RIGHT);
        return true;
    }
    if (name == "LEFTRIGHT") {
        const bool sideways = on_first_key(ACTION_LEFT) && on_first_key(ACTION_RIGHT);
        out += sideways ? "ARROWS" : std::string(key_of(ACTION_LEFT)) + "/" + key_of(ACTION_RIGHT);
        return true;
    }
    for (const Token &t : TOKENS)
        if (name == t.name) {
            out += key_of(t.action);
            return true;
        }
    return false;
}

}  // namespace

const char *with_keys(const char *text)
{
    static std::string results[8];
    static int next = 0;
    std::string &out = results[next];
    next = (next + 1) % 8;
    out.clear();
    for (const char *c = text; *c; ++c) {
        const char *close = *c == '{' ? std::strchr(c, '}') : nullptr;
        if (close && expand(std::string(c + 1, close), out)) {
            c = close;
            continue;
        }
        out += *c;
    }
    return out.c_str();
}

const char *prompt(const char *text)
{
    if (frame_input.device == DEVICE_CONTROLS)
        return text;
    for (const Wording &w : WORDINGS) {
        if (std::strcmp(text, w.buttons) != 0)
            continue;
        if (frame_input.device == DEVICE_KEYBOARD)
            return with_keys(w.keys);
        return w.touch ? w.touch : w.buttons;
    }
    return text;
}
