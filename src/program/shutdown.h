// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Leaving the program: free everything and hand the device back to the
// handheld's menu program.
#pragma once

// Returns only when the menu program could not be started (as on a desktop).
void shutdown_to_menu();

// Its first half: every asset, the music and the sound device let go, for a
// run that ends without the menu (a replay from the command line).
void release_everything();
