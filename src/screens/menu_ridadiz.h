// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The faint squares that drift behind the menus. They are entries of play's
// own square array, moved by play's own motion step, but drawn from
// translucent copies of the square images so play's squares stay opaque.
#pragma once

constexpr int MENU_SQUARE_LIMIT = 25;  // regen_limit while a menu runs them

// About one call in ten starts a square in the lowest free entry.
void spawn_menu_ridadiz();
// Every active entry 1..regen_limit, whole, at its position.
void draw_menu_ridadiz();

// At shutdown: the translucent copies go with the other images.
void free_menu_ridadiz_images();
