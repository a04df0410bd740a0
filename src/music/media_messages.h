// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The full-screen messages of the media scan, drawn over the loading screen.
#pragma once

// The music folder could not be entered: says so, names the folder and asks
// for a button press.
void show_media_path_message();

// Shown while the data folder is scanned instead.
void show_scanning_message(const char *folder);
