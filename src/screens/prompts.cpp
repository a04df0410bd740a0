// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/prompts.h"

#include <cstring>

#include "core/frame_input.h"

namespace {

// Each line as the handheld's texts have it, and in keys: x or Backspace is
// START, d or Return B, s X, w Y, and the arrows the d-pad. Every keyboard
// line fits where its button line is drawn.
struct Wording {
    const char *buttons;
    const char *keys;
};
const Wording WORDINGS[] = {
    {"PRESS START TO CONTINUE", "PRESS X OR BACKSPACE TO CONTINUE"},
    {"PRESS ANY BUTTON TO CONTINUE", "PRESS ANY KEY TO CONTINUE"},
    // Name entry's four lines.
    {"PRESS UP AND DOWN ON JOYSTICK TO", "PRESS THE UP AND DOWN ARROWS TO"},
    {"CHANGE CHARACTER. PRESS B TO", "CHANGE CHARACTER. PRESS D OR RETURN"},
    {"ACCEPT, X TO CANCEL AND START TO", "TO ACCEPT, S TO CANCEL AND X OR"},
    {"ACCEPT THE NAME.", "BACKSPACE TO ACCEPT THE NAME."},
    // The control options' rows.
    {"BUTTON X SPEED = ", "KEY S SPEED = "},
    {"BUTTON B SPEED = ", "KEY D SPEED = "},
    {"BUTTON Y SPEED = ", "KEY W SPEED = "},
    {"LEFT OR RIGHT: MORE HELP, B: CONTINUE", "ARROWS: MORE HELP, RETURN: CONTINUE"},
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
