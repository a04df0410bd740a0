// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The program started with --verify-server: a verifier for the world table's
// board (board/). It checks many replays, one after another, each read from
// standard input and played from a fresh start of every floor with no window,
// no sound, nothing drawn and nothing written, and answers each with the end
// the game reached. A board keeps a few of these running and hands each the
// replays sent to it, so no replay pays for a process start.
//
// What passes between them, in bytes (every line ends in \n):
//
//   verifier, once at start:  tessel verifier 1 rules RULES
//   board, per replay:        replay BYTES MAX_FRAMES
//                             and then BYTES bytes of the replay's text
//   verifier, per replay:     answer BYTES
//                             and then BYTES bytes of "key value" lines:
//     verdict reached | differs | unreadable | too-long
//     mode normal           (read and played: differs or reached)
//     seed 5d1c83a0
//     frames 1957           the last frame the game reached
//     score 1425            the game's own, as it reached them
//     collected 39
//     match 0
//     frame 412             differs: where it parted from the recording
//     what ...              differs, unreadable, too-long: what, in one line
//
// The end of its input ends it with status 0; anything else on its input
// (a torn or unknown line) with status 2, after saying so on standard error.
#pragma once
#include <cstdio>
#include <string>

#include "store/replay_file.h"

// The first line's version: raised when the lines above change.
constexpr int VERIFIER_PROTOCOL = 1;

enum class Verdict {
    REACHED,     // the game reached the end recorded
    DIFFERS,     // it parted from the recording (altered, or another build's)
    UNREADABLE,  // no replay: `what` names the line
    TOO_LONG,    // more frames than the board takes; not played
};

struct Verification {
    Verdict verdict = Verdict::UNREADABLE;
    int mode = 0;       // read from the replay (DIFFERS, REACHED)
    Uint32 seed = 0;
    ReplayEnd reached = {};  // as far as the game went
    int frame = 0;      // DIFFERS: the frame it parted at
    std::string what;   // one line
};

// One replay's text checked from a fresh start (program/fresh_start.h), as
// `tessel --verify-replay` checks its file: the same game, undrawn. A replay
// of more than `max_frames` frames is not played.
Verification verify_replay_text(const std::string &text, int max_frames);

// The answer's lines, as above.
std::string verification_text(const Verification &v);

// The rules this build plays by, for the first line: the program's version.
std::string verifier_rules();

// Serves replays from `in` until it ends. SDL is started here, undrawn;
// the folders must have been found (find_data_folders).
int run_verify_server(std::FILE *in, std::FILE *out);
