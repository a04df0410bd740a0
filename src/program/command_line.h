// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The few words the program answers on its command line, before anything
// starts: the handheld's menu and the desktop's menu start it with none.
#pragma once

// What the program is asked to do.
enum class StartWith {
    GAME,           // no arguments: the window, the title menu, play
    WATCH_REPLAY,   // --replay FILE: one recorded game in the window
    VERIFY_REPLAY,  // --verify-replay FILE: the same, with no window, at full speed
    VERIFY_SERVER,  // --verify-server: many replays from standard input (program/verify_server.h)
};

struct Start {
    StartWith with = StartWith::GAME;
    const char *replay_file = nullptr;  // for the two replay starts
};

// Reads the arguments into `start`. Answers --version and --help (and -h) on
// standard output, and anything it does not know with the usage on standard
// error. True when the program should end now with `status`.
bool answer_command_line(int argc, char **argv, Start &start, int &status);

// The program's version, as --version prints it after "tessel ".
const char *program_version();
