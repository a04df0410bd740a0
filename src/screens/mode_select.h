#pragma once

// Chooses the game mode and plays one game; after the game it closes too, so
// every game ends back in the title menu.
void run_mode_select();
