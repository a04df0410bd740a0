// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// A replay: one game as the player played it, kept as a plain text file
// (replays/last.txt and the tables' best games in the save folder, and the
// files a player names on the command line). The file holds the mode, the
// speeds, the seed and what the game carried over from the one before; then
// one line per frame, the frame's input record (core/frame_input.h) with a
// check of the game's state after it; then the end the game reached. The
// game's side is game/replay.h (recording) and game/watching.h.
//
//   tessel replay 2
//   mode normal
//   speeds 1 2 3 4 2 2
//   seed 5d1c83a0
//   carried 3 5 120 88
//   1 p - none - 152,112 0,0 - pad 6b1f0e2c
//   2 p key-right key-down key-right 152,112 0,0 - keys 0a93c4d1
//   ...
//   options 1 2 3 4 2 2
//   end 412 score 1450 collected 31 match 0 random 9c2f61a0b3d4e587
//
// Lines starting with # are notes for a reader and are skipped.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "core/frame_input.h"
#include "store/game_setup.h"
#include "store/safe_file.h"

// Version 2 labels a play frame without an event "none", whatever is held;
// version 1 called one with keys held a stick push. A version 1 file is read
// as it was written and plays exactly as it did.
constexpr int REPLAY_VERSION = 2;
constexpr int OLDEST_REPLAY_VERSION = 1;
// Two hours of frames: a longer game is not kept (its file would not fit a
// card's patience, nor its record the handheld's memory).
constexpr int MAX_REPLAY_FRAMES = 2 * 60 * 60 * 30;

struct ReplayFrame {
    FrameInput input;
    PumpRules rules;  // taken by play (GAME) or by its pause menu (MENU)
    Uint32 check;     // the game's state once this frame's input was handled
};

// The pause menu's OPTIONS was chosen in frame `after_frame`: a replay does
// not show the visit, only the speeds it left, and whether the window was
// closed there.
struct ReplayOptions {
    int after_frame;
    Uint8 speeds[GAME_SPEEDS];
    bool closed;
};

struct ReplayEnd {
    int frame;         // the last frame: how many frames the game took input
    int score;
    int collected;     // ridadiz_collected
    int match_result;
    Uint64 random_state;
};

struct Replay {
    GameSetup setup;  // the mode, speeds, seed and carried lines
    std::vector<ReplayFrame> frames;
    std::vector<ReplayOptions> options;  // in the order of their frames
    ReplayEnd end = {};
};

// Where the game keeps replays, in the save folder (core/data_folders.h):
// the last game, and the game of each table's best entry.
constexpr const char *LAST_REPLAY_FILE_NAME = "replays/last.txt";
constexpr const char *BEST_NORMAL_REPLAY_FILE_NAME = "replays/best-normal.txt";
constexpr const char *BEST_EXTENDED_REPLAY_FILE_NAME = "replays/best-extended.txt";

// The best game's file of a mode that keeps a table (1 or 2), as a path in
// the save folder; null otherwise.
const char *best_replay_file(int mode);

// The tables were reset: no game stands behind their best entries any more.
void forget_best_replays();

// The file's text.
std::string replay_text(const Replay &replay);

// A mode's word on the file's mode line ("normal", "extended", "2-player",
// "3-player"); null for a code that is no mode.
const char *replay_mode_name(int mode);

// The end line, as the file has it and --verify-replay prints it:
// "end 412 score 1450 collected 31 match 0 random 9c2f61a0b3d4e587".
std::string replay_end_text(const ReplayEnd &end);

// Reads a replay's text. False, with `error` saying where and what ("line 12:
// unknown control \"jump\""), for anything that is not a whole replay of a
// version this build plays.
bool read_replay_text(const std::string &text, Replay &replay, std::string &error);

// Written with the safe save: the folder it goes in is made first.
SaveResult save_replay(const char *path, const Replay &replay);

// Reads a replay file. False with `error` when it cannot be read or is no
// replay (a missing file says "no such file").
bool load_replay(const char *path, Replay &replay, std::string &error);
