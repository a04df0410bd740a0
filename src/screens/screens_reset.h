// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The screens' globals as a fresh start has them. Called by main before the
// title menu, and by the tests before each test.
#pragma once

// No notice showing, and nothing the media player fitted for a track or
// folder kept: the playlist it was fitted from may be another by now.
void reset_screens_state();
