// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Play's globals as a fresh start has them: no game running, the normal game
// chosen, a game's start values, no tally and nothing carried over from a
// game before. Called by main before the title menu, and by the tests before
// each test. The random numbers are seeded apart (program/loading.h).
#pragma once

void reset_game_state();
