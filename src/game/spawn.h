// New squares entering play from the screen edges.
#pragma once

// Once per play frame: on about one frame in ten, fills the lowest free entry
// among 1..regen_limit with a new square of the mode's mix, off-screen at one
// edge. Nothing enters while the square drop lasts.
void spawn_square();
