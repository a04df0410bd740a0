// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The program started with --replay or --verify-replay: one recorded game
// read from its file and played again, watched in the window or checked with
// none, and the exit status that says how it went. Called by main in place of
// the title menu; nothing the player keeps is written.
#pragma once

// How a replay run ends (the program's exit status).
constexpr int REPLAY_REACHED_END = 0;  // the game ended as recorded
constexpr int REPLAY_DIFFERS = 1;      // it parted from the recording
constexpr int REPLAY_UNREADABLE = 3;   // the file could not be read, or is no replay
constexpr int REPLAY_STOPPED = 4;      // Escape or a window close ended it first
constexpr int REPLAY_CANNOT_START = 5; // no window, or the game's data cannot be loaded

// Prints the end reached on standard output, and what went wrong on
// standard error. `with_window`: at the game's own pace in the window;
// otherwise as fast as it goes, with none. The folders must have been found
// (find_data_folders); the save folder is neither made nor needed.
int run_replay_file(const char *path, bool with_window);
