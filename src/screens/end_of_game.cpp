#include "screens/end_of_game.h"

// Interim until the menus land: straight back to the menu.
void run_end_of_game() {}
