// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The desktop's window choice (a forced scale, full screen), kept in a small
// text file of its own so settings.dat keeps its 12 bytes:
//
//     scale=3
//     fullscreen=1
//
// scale=0 (or no scale line) means the largest multiple that fits the desktop.
#pragma once
#include "core/window.h"
#include "store/safe_file.h"

constexpr const char *WINDOW_FILE_NAME = "window.txt";  // in the save folder

// The choice in the file; a missing file, or a line that is not one of the
// two above with a value in range, leaves that part at its default.
WindowChoice load_window_choice();

// Writes the choice (replacing the file whole) and flushes it to the card.
SaveResult save_window_choice(const WindowChoice &choice);
