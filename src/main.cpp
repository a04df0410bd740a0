// Tessel: collect the black squares, dodge the red ones.
#include "core/app.h"
#include "game/state.h"
#include "program/loading.h"
#include "program/shutdown.h"
#include "screens/title_menu.h"

int main(int, char **)
{
    if (!start_sdl())
        return 1;
    load_assets();
    game_mode = MODE_NORMAL;
    start_frame_pacing();
    seed_random();
    while (!quit_requested)
        run_title_menu();
    shutdown_to_menu();
    return 0;
}
