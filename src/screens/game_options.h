// GAME OPTIONS: on a desktop, the window's scale and full screen; everywhere,
// resetting the highscore tables after a question.
#pragma once

// Opened from the options hub, between games and from the pause menu. The
// window choice is kept at once through window_choice_changed; a reset is
// saved at once.
void run_game_options();
