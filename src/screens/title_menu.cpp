#include "screens/title_menu.h"

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/input.h"

// Interim title screen until the menus land: shows the title, Escape or
// closing the window quits.
void run_title_menu()
{
    while (!quit_requested) {
        clear_input_table();
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
        draw_text(screen, "TESSEL", font_menu42, 0, 5, 128, 128, 128, TEXT_HCENTER);
        SDL_framerateDelay(&frame_manager);
        SDL_Flip(screen);
        pump_menu_event();
        if (input_table[SDLK_ESCAPE])
            quit_requested = 1;
    }
}
