// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Recording a game as it is played. Every game the player starts is recorded:
// its setup (game/game_setup.h), the frames' input records as play and its
// pause menu take them (core/frame_input.h), with a check of the game's state
// after each (game/game_check.h), and the end it reached. The file is
// store/replay_file.h; watching a recording is game/watching.h.
#pragma once
#include "store/game_setup.h"
#include "store/replay_file.h"

// The game last recorded, its end filled in. Kept until the next game starts.
extern Replay last_replay;

// One game from `setup`, as run_game plays it, recorded into last_replay.
// False when the game ran longer than a replay keeps.
bool play_recorded_game(const GameSetup &setup);

// last_replay into its file; the best game's when `mode` names a table's.
SaveResult save_last_replay();
SaveResult save_best_replay(int mode);

// The pause menu's OPTIONS in a game: runs the options hub (`run_options`);
// a recording keeps only the speeds the visit left, and a replay being
// watched applies those instead of opening anything.
void visit_options_in_game(void (*run_options)());
