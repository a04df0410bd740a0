// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Recording a game as it is played, and playing a recording again. Every game
// the player starts is recorded: the frames' input records as play and its
// pause menu take them (core/frame_input.h), with a check of the game's state
// after each. Watching a recording plays the same game from those records,
// checks the state after every frame against the recorded check, and stops
// at the first frame where they part. The file is store/replay_file.h.
#pragma once
#include <string>

#include "store/replay_file.h"

// The game last recorded, its end filled in. Kept until the next game starts.
extern Replay last_replay;

// One game of game_mode, as run_game plays it, seeded afresh and recorded
// into last_replay. False when the game ran longer than a replay keeps.
bool play_recorded_game();

// last_replay into its file; the best game's when `mode` names a table's.
SaveResult save_last_replay();
SaveResult save_best_replay(int mode);

// The pause menu's OPTIONS in a game: runs the options hub (`run_options`);
// a recording keeps only the speeds the visit left, and a replay being
// watched applies those instead of opening anything.
void visit_options_in_game(void (*run_options)());

// What ends the watching before the replay does.
enum class WatchStop {
    ESCAPE,     // Escape or a window close (watching on its own)
    ANY_INPUT,  // any key, button, stick, touch or pointer motion (the demo)
};

enum class Watched {
    REACHED_END,  // the game ended where and as it was recorded
    DIFFERS,      // the game parted from the recording
    STOPPED,      // the watcher ended it first
    CLOSED,       // the window was closed
};

struct WatchResult {
    Watched how;
    int frame;         // the frame it differed or was stopped at; the last frame otherwise
    std::string what;  // DIFFERS: in what way
    ReplayEnd reached; // the end the game reached, as far as it went
};

// Plays a replay's game: its mode, speeds and seed, frame by frame from its
// records, with `label` ("DEMO") over every frame. The pacing is the
// caller's (frame_pacing). Nothing the player keeps changes: no file is
// written, the settings, the random numbers and what the next game carries
// over are as they were, and quit_requested is set afterwards only when the
// window was closed.
WatchResult watch_replay(const Replay &replay, WatchStop stop, const char *label);

// The label shown over the frames of a replay being watched; null otherwise.
const char *watched_label();

// A check of everything that decides how the game goes on: the players, the
// squares, the power-ups, the counters, the speeds and the random numbers.
Uint32 game_check();

// The end the game has reached as it stands, after `frames` frames.
ReplayEnd game_end(int frames);
