// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The squares and players on the screen, and freeing them when a game ends.
#pragma once

// Every active square 1..regen_limit in index order, then the players of the
// mode, so players cover squares and everything covers the HUD and the bars.
void draw_game_objects();

// Frees squares 1..100 and every power-up slot.
void clear_game_objects();
