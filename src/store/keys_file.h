// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The player's own keys (core/key_bindings.h), kept in a small text file of
// their own beside window.txt, one action a line by its name and SDL's number
// for the key:
//
//     up=273
//     b=100
//
// Only keys that differ from the defaults need a line; the game writes all.
#pragma once
#include "core/key_bindings.h"
#include "store/safe_file.h"

constexpr const char *KEYS_FILE_NAME = "keys.txt";  // in the save folder

// The keys in the file, over the defaults. The file is read leniently: a
// missing or unreadable file, an unknown action, a number that is no key or a
// key that keeps a fixed job is passed by, and a key named twice ends with
// the later action, the earlier one taking that action's key (as the KEYS
// screen swaps), so no key ever does two jobs.
KeyBindings load_key_bindings();

// Replaces the file whole and flushes it to the card.
SaveResult save_key_bindings(const KeyBindings &bindings);
