#include "core/input.h"

#include "core/app.h"
// Only for the pointer, which is player 1's position: one storage for both.
#include "game/state.h"

InputTable input_table;
SDL_Event last_event;
int &pointer_x = players[1].x;
int &pointer_y = players[1].y;

namespace {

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

bool pump_event(PumpRules rules)
{
    if (!poll_input_event(last_event))
        return false;
    const SDL_Event &e = last_event;
    switch (e.type) {
    case SDL_VIDEORESIZE:
        set_video_mode(e.resize.w, e.resize.h);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        set_slot(e.key.keysym.sym, e.type == SDL_KEYDOWN);
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (rules == PumpRules::MENU || e.jbutton.which == 0)
            set_slot(e.jbutton.button, e.type == SDL_JOYBUTTONDOWN);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (rules == PumpRules::MENU)
            set_slot(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    default:
        break;
    }
    return true;
}

void clear_input_table()
{
    for (Uint8 &slot : input_table)
        slot = 0;
}

bool pump_menu_event()
{
    if (!pump_event(PumpRules::MENU))
        return false;
    if (last_event.type == SDL_QUIT)
        quit_requested = 1;
    return true;
}

void read_pointer()
{
    SDL_GetMouseState(&pointer_x, &pointer_y);
}
