// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The title menu's demo: when nobody has touched anything for a while, a
// game plays by itself, marked "DEMO", until any input.
#pragma once
#include "core/app.h"

// How long the title menu waits without input: 20 seconds of frames.
constexpr int DEMO_AFTER_FRAMES = 20 * FRAME_RATE;

// The shipped demo, in the data folder, for a player with no best game yet.
constexpr const char *SHIPPED_DEMO_FILE_NAME = "demo.txt";

// Plays the best stored replay (the better of the two tables' best games,
// each only while its table holds it), else the shipped one, from its start
// until it ends or any input comes. A replay that parts from its game gives
// way to the next (the other table's best, then the shipped one) and is
// passed over for the rest of the run; its file is kept. Nothing is saved
// and the music plays on. Returns at once when there is no replay to show.
void run_demo();

// A fresh start: no replay has failed in a demo yet.
void forget_failed_demos();
