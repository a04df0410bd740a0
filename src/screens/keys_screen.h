// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// KEYS, from the control options (desktop and browser): every action with
// its key, a row chosen and a key pressed binds it, RESET KEYS brings back
// the first keys, BACK leaves. Each change is written to the keys file at once
// (store/keys_file.h). A key another action has is swapped: that action takes
// the chosen row's old key, and a line says so. Escape, Return, Backspace,
// Tab, PageUp, PageDown and F11 keep their jobs: a line says so and nothing
// changes. While a row waits for its key, Escape, a button or a tap keeps the
// old key.
#pragma once

void run_keys_screen();
