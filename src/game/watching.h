// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Watching a replay: the same game played again from its setup and its
// frames' input records, the state checked after every frame against the
// recorded check, stopping at the first frame where they part. The demo, the
// command line's replay words and the tests watch replays this way.
#pragma once
#include <string>

#include "store/replay_file.h"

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

// Plays a replay's game from its setup, frame by frame from its records,
// with `label` ("DEMO") over every frame. The pacing is the caller's
// (frame_pacing). Nothing the player keeps changes: no file is written, the
// settings, the random numbers and what the next game carries over are as
// they were, and quit_requested is set only when the window was closed.
WatchResult watch_replay(const Replay &replay, WatchStop stop, const char *label);

// The label shown over the frames of a replay being watched; null otherwise.
const char *watched_label();

// True while a replay is watched.
bool watching_replay();

// The pause menu's OPTIONS while a replay is watched: the speeds the
// recorded visit left, and the window closed if it was closed there.
void apply_watched_options();

// Read by play and its pause menu after each frame: true once they should
// unwind, because the program is to end (quit_requested) or because the game
// watched is over for the watcher (its end, a stop, a recorded window close).
bool play_must_stop();
