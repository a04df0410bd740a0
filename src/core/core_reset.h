// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The core's globals as a fresh start has them. Called by main before
// anything starts, and by the tests before each test, so one place says what
// a fresh start of this floor is.
#pragma once

// No quit asked, an empty input table and no event taken, a fresh frame
// record, frames paced and drawn, and the window left to the desktop's size.
void reset_core_state();
