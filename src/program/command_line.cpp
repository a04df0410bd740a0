// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "program/command_line.h"

#include <cstdio>
#include <cstring>

// The build names the version, from the one place it is kept (the project's
// version in CMakeLists.txt).
#ifndef TESSEL_VERSION
#define TESSEL_VERSION "unknown"
#endif

namespace {

// Sorts the arguments into three outcomes: answered here (true, status 0), refused with the usage
// on standard error (true, status 2), or a start to carry out (false, with `start` filled). The
// argument count must fit as well as the word, so `--version extra` is refused as an unknown
// argument.
constexpr const char *USAGE =
    "Usage: tessel [--version | --help | --replay FILE | --verify-replay FILE | --verify-server]\n"
    "Tessel, a small arcade game: collect the black squares, dodge the red ones.\n"
    "Started without arguments, it opens its window and plays.\n"
    "  --replay FILE         watch a recorded game in the window (Escape stops it)\n"
    "  --verify-replay FILE  play a recorded game with no window, as fast as it goes,\n"
    "                        and print the end it reached\n"
    "  --verify-server       check replays for a board, one after another, read\n"
    "                        from standard input (the world table's board, docs/board.md)\n"
    "A replay ends with status 0 when the game reached the end recorded, 1 when it\n"
    "parted from the recording, 3 when the file is no replay, 4 when stopped, 5 when\n"
    "it could not start (no window, or the game's data missing).\n";

bool is(const char *word, const char *option) { return std::strcmp(word, option) == 0; }

}  // namespace

// Also goes into the verify server's greeting through verifier_rules, so a change of its form
// changes that line too.
const char *program_version()
{
    return TESSEL_VERSION;
}

// `status` is written only when the result is true; after false it still holds what the caller put
// there.
bool answer_command_line(int argc, char **argv, Start &start, int &status)
{
    start = Start{};
    // Leaves `start` at GAME, and keeps argv[1] from being read when there is none.
    if (argc < 2)
        return false;
    const char *word = argv[1];
    if (argc == 2 && is(word, "--version")) {
        std::printf("tessel %s\n", TESSEL_VERSION);
        status = 0;
        return true;
    }
    if (argc == 2 && (is(word, "--help") || is(word, "-h"))) {
        std::fputs(USAGE, stdout);
        status = 0;
        return true;
    }
    if (argc == 2 && is(word, "--verify-server")) {
        start.with = StartWith::VERIFY_SERVER;
        return false;
    }
    if (is(word, "--replay") || is(word, "--verify-replay")) {
        // An empty name, as from an unset shell variable, is refused like a missing one.
        if (argc == 3 && argv[2][0] != '\0') {
            start.with = is(word, "--replay") ? StartWith::WATCH_REPLAY : StartWith::VERIFY_REPLAY;
            // Points into argv, with no copy made.
            start.replay_file = argv[2];
            return false;
        }
        std::fprintf(stderr, "tessel: %s takes one file\n%s", word, USAGE);
    } else {
        std::fprintf(stderr, "tessel: unknown argument %s\n%s", word, USAGE);
    }
    // Differs from every replay ending in the usage (0, 1, 3, 4, 5).
    status = 2;
    return true;
}
