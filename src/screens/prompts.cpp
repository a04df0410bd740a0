// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/prompts.h"

#include <cstring>

#include "core/frame_input.h"

namespace {

// Each line as the handheld's texts have it, and in keys: x or Backspace is
// START, d or Return B, s X, w Y, and the arrows the d-pad; name entry is
// typed. Every line fits where it is drawn, in both wordings.
struct Wording {
    const char *buttons;
    const char *keys;
};
const Wording WORDINGS[] = {
    {"PRESS START TO CONTINUE", "PRESS X OR BACKSPACE TO CONTINUE"},
    {"PRESS ANY BUTTON TO CONTINUE", "PRESS ANY KEY TO CONTINUE"},
    // Name entry's four lines: a keyboard types the name, and its last line
    // is the buttons' own.
    {"PRESS UP AND DOWN ON JOYSTICK TO", "TYPE YOUR NAME. BACKSPACE DELETES,"},
    {"CHANGE CHARACTER. PRESS B TO", "LEFT AND RIGHT MOVE, UP AND DOWN"},
    {"ACCEPT, X TO CANCEL AND START TO", "CHANGE A LETTER. PRESS RETURN TO"},
    // The control options' rows.
    {"BUTTON X SPEED = ", "KEY S SPEED = "},
    {"BUTTON B SPEED = ", "KEY D SPEED = "},
    {"BUTTON Y SPEED = ", "KEY W SPEED = "},
    {"LEFT OR RIGHT: MORE HELP, B: CONTINUE", "ARROWS: MORE HELP, RETURN: CONTINUE"},
    // The pause menu's way back to the game (Escape and the right button
    // are the desktop's).
    {"PRESS X TO GO BACK TO THE GAME", "S, ESCAPE OR RIGHT CLICK: BACK TO THE GAME"},
    // The scan's progress frame.
    {"ESCAPE OR X STOPS THE SCAN", "ESCAPE OR S STOPS THE SCAN"},
};

}  // namespace

const char *prompt(const char *text)
{
    if (frame_input.device != DEVICE_KEYBOARD)
        return text;
    for (const Wording &w : WORDINGS)
        if (std::strcmp(text, w.buttons) == 0)
            return w.keys;
    return text;
}
