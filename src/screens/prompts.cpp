// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/prompts.h"

#include <cstring>

#include "core/frame_input.h"

namespace {

// Each line as the handheld's texts have it, in keys, and for a touch screen
// alone: x or Backspace is START, d or Return B, s X, w Y, and the arrows the
// d-pad; name entry is typed. A finger taps where a button is pressed; a
// line with nothing to tap (null) keeps the buttons' words, which a pad
// beside the screen reads. Every line fits where it is drawn, in each
// wording.
struct Wording {
    const char *buttons;
    const char *keys;
    const char *touch;
};
const Wording WORDINGS[] = {
    {"PRESS START TO CONTINUE", "PRESS X OR BACKSPACE TO CONTINUE", "TAP TO CONTINUE"},
    {"PRESS ANY BUTTON TO CONTINUE", "PRESS ANY KEY TO CONTINUE", "TAP TO CONTINUE"},
    // Name entry's four lines: a keyboard types the name, and its last line
    // is the buttons' own. A touch screen has a face of its own
    // (screens/touch_letters.h).
    {"PRESS UP AND DOWN ON JOYSTICK TO", "TYPE YOUR NAME. BACKSPACE DELETES,", nullptr},
    {"CHANGE CHARACTER. PRESS B TO", "LEFT AND RIGHT MOVE, UP AND DOWN", nullptr},
    {"ACCEPT, X TO CANCEL AND START TO", "CHANGE A LETTER. PRESS RETURN TO", nullptr},
    // The control options' rows: the speeds belong to buttons, which a
    // finger has not.
    {"BUTTON X SPEED = ", "KEY S SPEED = ", nullptr},
    {"BUTTON B SPEED = ", "KEY D SPEED = ", nullptr},
    {"BUTTON Y SPEED = ", "KEY W SPEED = ", nullptr},
    // Help and the highscore view turn on a tap at either side, and close
    // on one in the middle.
    {"LEFT OR RIGHT: MORE HELP, B: CONTINUE", "ARROWS: MORE HELP, RETURN: CONTINUE",
     "TAP A SIDE: MORE HELP, MIDDLE: CONTINUE"},
    {"PRESS LEFT OR RIGHT TO CHANGE", "PRESS LEFT OR RIGHT TO CHANGE", "TAP LEFT OR RIGHT TO CHANGE"},
    // The scan's progress frame.
    {"ESCAPE OR X STOPS THE SCAN", "ESCAPE OR S STOPS THE SCAN", nullptr},
};

}  // namespace

const char *prompt(const char *text)
{
    if (frame_input.device == DEVICE_CONTROLS)
        return text;
    for (const Wording &w : WORDINGS) {
        if (std::strcmp(text, w.buttons) != 0)
            continue;
        if (frame_input.device == DEVICE_KEYBOARD)
            return w.keys;
        return w.touch ? w.touch : w.buttons;
    }
    return text;
}
