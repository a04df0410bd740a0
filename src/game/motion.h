// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// One step of every flying square, in play and behind the menus.
#pragma once

// Moves each active square among 1..regen_limit by its speed along its
// direction (black squares home on player 1 while the extended game's magnet
// lasts) and frees those that have left the screen on the far side.
void move_ridadiz();
