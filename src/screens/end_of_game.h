#pragma once

// Shown when a game has ended: name entry, the no-highscore face, or the
// multiplayer results.
void run_end_of_game();
