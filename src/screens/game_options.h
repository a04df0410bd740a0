// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// GAME OPTIONS: on a desktop, the window's scale and full screen; everywhere,
// resetting the highscore tables after a question.
#pragma once
#include <vector>

// Opened from the options hub, between games and from the pause menu. The
// window choice is kept at once through window_choice_changed; a reset is
// saved at once.
void run_game_options();

// The SCALE row's values in the order the player steps through them, smallest
// window first: 1, 2, ... up to `largest`, with AUTO (0) right after the
// multiple it picks now (`auto_pick`), which on a known desktop is the largest.
std::vector<int> scale_choices(int largest, int auto_pick);
