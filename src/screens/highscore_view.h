// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#pragma once

// The normal and the extended game's tables; the number column turns between
// scores and squares collected by itself, LEFT or RIGHT switches the table.
void run_highscore_view();

// Right after name entry: the table the name went into (the extended game's
// or the normal game's), with that entry (0..9) in black, until any press.
void run_new_highscore_view(bool extended, int entry);
