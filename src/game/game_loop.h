// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Play: one game from its set-up to its last frame.
#pragma once

// One whole game from the setup last applied (game/game_setup.h); recording
// and watching apply it first (game/replay.h, game/watching.h). Its score,
// squares and match_result stay for whoever started it, which then shows the
// end of the game (screens/end_of_game.h); play itself opens no screen but
// its pause menu.
void run_game();
