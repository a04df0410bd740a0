// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// What the player sees while the music folder is walked (the first start's
// scan and RESCAN): a scan of a large card takes seconds, and a still screen
// would look hung. It is also where a long walk is stopped: Escape, X (key s)
// or a window close end it, and no other press made during it acts later.
#pragma once
#include "music/library.h"

// Called just before the scan: its time starts now.
void start_scan_progress();

// The walk's progress hook (ScanProgress). Once the scan has taken longer
// than a frame, and then at most once a frame, shows "SCANNING: n TRACKS
// FOUND" on the menu page, and under it how many folders were passed by,
// then takes every waiting event. False once one of them asks to stop.
bool show_scan_progress(const ScanResult &so_far);

// "n LOCKED FOLDERS PASSED BY", for the progress frame and the result line.
void describe_folders_skipped(int count, char (&text)[48]);

// Called once the scan is over: presses that came after the last progress
// frame are dropped too (a window close still ends the program).
void finish_scan_progress();
