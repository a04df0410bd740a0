#include "core/input.h"

#include "core/app.h"
#include "game/state.h"

InputTable input_table;
SDL_Event last_event;
int &pointer_x = players[1].x;
int &pointer_y = players[1].y;

namespace {

enum class Pump { Menu, Game };

void set_slot(unsigned index, Uint8 value)
{
    if (index < INPUT_SLOTS)
        input_table[index] = value;
}

bool next_is_motion()
{
    SDL_Event next;
    return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) == 1 &&
           next.type == SDL_MOUSEMOTION;
}

void pump_event(Pump pump)
{
    if (!poll_input_event(last_event))
        return;
    const SDL_Event &e = last_event;
    switch (e.type) {
    case SDL_VIDEORESIZE:
        set_video_mode(e.resize.w, e.resize.h);
        break;
    case SDL_QUIT:
        // A window close leaves the program from every screen, play too.
        quit_requested = 1;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        set_slot(e.key.keysym.sym, e.type == SDL_KEYDOWN);
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (pump == Pump::Menu || e.jbutton.which == 0)
            set_slot(e.jbutton.button, e.type == SDL_JOYBUTTONDOWN);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (pump == Pump::Menu)
            set_slot(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    default:
        break;
    }
}

}  // namespace

bool poll_input_event(SDL_Event &event)
{
    if (!SDL_PollEvent(&event))
        return false;
    // A moving pointer queues far more motions than there are frames; only
    // the latest says where it is. A motion followed by anything else stays
    // a frame of its own, so a tap still moves the cursor before it accepts.
    while (event.type == SDL_MOUSEMOTION && next_is_motion())
        SDL_PollEvent(&event);
    return true;
}

void clear_input_table()
{
    for (Uint8 &slot : input_table)
        slot = 0;
}

void pump_menu_event()
{
    pump_event(Pump::Menu);
}

void pump_game_event()
{
    pump_event(Pump::Game);
}

void read_pointer()
{
    SDL_GetMouseState(&pointer_x, &pointer_y);
}
