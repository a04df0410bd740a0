#pragma once

// One whole game of the current game_mode, ending with the end-of-game screen.
void run_game();
