#include "game/game_loop.h"

#include "game/state.h"
#include "screens/end_of_game.h"

// Interim until play lands: set up and end at once.
void run_game()
{
    reset_game();
    place_players();
    game_running = 0;
    run_end_of_game();
}
