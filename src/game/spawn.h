// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// New squares entering play from the screen edges.
#pragma once

// Once per play frame: on about one frame in ten, fills the lowest free entry
// among 1..regen_limit with a new square of the mode's mix, off-screen at one
// edge, and names it in entering_square (0 when none entered). Nothing enters
// while the square drop lasts.
void spawn_square();

struct Square;

// Puts a square that has its direction and image just off the edge it enters
// from, at a random place along that edge; in the extended game a red square
// enters on a sixth-sense line while that power-up lasts. The menus' drifting
// squares enter the same way.
void place_at_edge(Square &s);
