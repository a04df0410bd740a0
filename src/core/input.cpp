#include "core/input.h"

#include "core/app.h"
#include "core/window.h"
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

// F11 and Alt+Enter belong to the window: they switch full screen and are no
// game keys (Return alone is B).
bool is_window_key(const SDL_keysym &key)
{
    return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT));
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
        resize_window(e.resize.w, e.resize.h);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (is_window_key(e.key.keysym)) {
            if (e.type == SDL_KEYDOWN)
                toggle_fullscreen();
            break;
        }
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

void pump_menu_event()
{
    if (pump_event(PumpRules::MENU) && last_event.type == SDL_QUIT)
        quit_requested = 1;
}

void read_pointer()
{
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    window_to_picture(x, y, pointer_x, pointer_y);
}
