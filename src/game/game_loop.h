// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Play: one game from its set-up to its last frame.
#pragma once

// One whole game of the current game_mode. Its score, squares and
// match_result stay for whoever started it, which then shows the end of the
// game (screens/end_of_game.h); play itself opens no screen but its pause
// menu.
void run_game();
