// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// tessel-board's command line: where it listens and keeps its runs, which
// game verifies, and its limits, each with a default.
#pragma once
#include <cstddef>
#include <string>

struct BoardOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string data = "board-data";  // the SQLite database's folder
    std::string database;             // postgresql://... instead of SQLite
    std::string site;                 // the static site served at /; none when empty
    std::string verifier = "build/tessel";
    int jobs = 0;                     // verifiers at once; 0: the machine's cores
    // Thirty minutes of play, far past any game played yet (the longest
    // recorded games run a minute or two): a game is refused beyond it.
    int max_frames = 30 * 60 * 30;
    // Those thirty minutes at 150 bytes a frame, where busy play writes 45
    // to 60 (a frame line holds every control down, so 175 at the most
    // seen): 7.7 MiB, rounded up.
    std::size_t max_body = 8u * 1024 * 1024;
    double verifier_seconds = 10.0;   // wall time for one replay
    int verifier_megabytes = 512;     // address space of one verifier
    int verifier_cpu_seconds = 3600;  // a verifier's whole life; then it is replaced
    int per_minute = 20;              // submissions per address per minute
    // Submissions waiting for a verifier: fewer than the threads, so a flood
    // of them leaves threads for the boards' readers.
    int queue = 32;
    int threads = 64;                 // connections served at once
    bool behind_proxy = false;        // take the address from X-Forwarded-For on loopback
};

// Reads the arguments. False with `error` for a mistake; `help` set for
// --help.
bool read_board_options(int argc, char **argv, BoardOptions &options, bool &help, std::string &error);

// The --help text, with the defaults.
std::string board_help();
