// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The player's window choice (scale, full screen) kept between runs: set up
// by main before the window opens.
#pragma once

// From now on every change of the choice is written to window.txt, and a
// save the card refuses is shown like any other ("WINDOW NOT SAVED: ...").
void keep_window_choices();
