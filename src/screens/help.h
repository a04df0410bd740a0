#pragma once

// How to play: the game modes, the power-ups, the keys and the handheld's
// buttons, on pages turned with LEFT and RIGHT.
void run_help();
