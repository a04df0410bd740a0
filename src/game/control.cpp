#include "game/control.h"

#include <algorithm>

#include "core/app.h"
#include "core/input.h"
#include "game/state.h"
#include "music/playback.h"
#include "screens/pause_menu.h"
#include "store/settings.h"

namespace {

// The stick on the handheld reports small values at rest.
constexpr int DEAD_ZONE = 3200;

struct Moves { bool up, down, left, right; };

// Each edge test looks at the position the previous move left, and nothing is
// clamped afterwards: a player may stand up to one step past an edge.
void move_player(Player &p, int step, const Moves &m)
{
    if (m.up && p.y > 0)
        p.y -= step;
    if (m.down && p.y <= SCREEN_HEIGHT - p.image->h)
        p.y += step;
    if (m.left && p.x > 0)
        p.x -= step;
    if (m.right && p.x <= SCREEN_WIDTH - p.image->w)
        p.x += step;
}

Moves arrows_and_dpad()
{
    const Uint8 *t = input_table;
    return {
        t[SDLK_UP] || t[BUTTON_UP] || t[BUTTON_UP_LEFT] || t[BUTTON_UP_RIGHT],
        t[SDLK_DOWN] || t[BUTTON_DOWN] || t[BUTTON_DOWN_LEFT] || t[BUTTON_DOWN_RIGHT],
        t[SDLK_LEFT] || t[BUTTON_LEFT] || t[BUTTON_DOWN_LEFT] || t[BUTTON_UP_LEFT],
        t[SDLK_RIGHT] || t[BUTTON_RIGHT] || t[BUTTON_UP_RIGHT] || t[BUTTON_DOWN_RIGHT],
    };
}

Moves face_buttons()
{
    return {slot_down(SDLK_w, BUTTON_Y), slot_down(SDLK_s, BUTTON_X),
            slot_down(SDLK_a, BUTTON_A), slot_down(SDLK_d, BUTTON_B)};
}

Moves analog_stick()
{
    const int x = SDL_JoystickGetAxis(joystick, 0);
    const int y = SDL_JoystickGetAxis(joystick, 1);
    return {y < -DEAD_ZONE, y > DEAD_ZONE, x < -DEAD_ZONE, x > DEAD_ZONE};
}

// Next track and pause, shared by every mode. The next-track key clears the
// table, so a pause held with it waits for the next frame. A game already
// over in this frame (a fatal touch, Escape, a close) is not paused: the
// pause menu's QUIT would turn a loss into a draw.
void track_and_pause_keys()
{
    if (slot_down(SDLK_z, BUTTON_SELECT)) {
        if (settings.music_enabled == 1)
            play_next_track();
        clear_input_table();
    }
    if (game_running && slot_down(SDLK_x, BUTTON_START)) {
        run_pause_menu();
        // The rest of this frame draws on a fresh page, not over the menu.
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    }
}

void single_player()
{
    if (last_event.type == SDL_MOUSEMOTION) {
        read_pointer();
        // A pointer on the bars of a scaled window holds the square at the
        // picture's edge, where a 1x window's own edge would hold it.
        pointer_x = std::clamp(pointer_x, 0, SCREEN_WIDTH - 1);
        pointer_y = std::clamp(pointer_y, 0, SCREEN_HEIGHT - 1);
    }
    int step = settings.default_speed;
    if (slot_down(BUTTON_X, SDLK_s))
        step = settings.button_x_speed;
    if (slot_down(BUTTON_B, SDLK_d))
        step = settings.button_b_speed;
    if (slot_down(BUTTON_Y, SDLK_w))
        step = settings.button_y_speed;
    track_and_pause_keys();
    move_player(players[1], step, arrows_and_dpad());
    move_player(players[1], step, analog_stick());
}

void multiplayer()
{
    track_and_pause_keys();
    const int a = slot_down(BUTTON_SHOULDER_P1, SDLK_e) ? settings.p1_fast_speed
                                                         : settings.default_speed;
    const int b = slot_down(BUTTON_SHOULDER_P2, SDLK_r) ? settings.p2_fast_speed
                                                         : settings.default_speed;
    move_player(players[1], a, arrows_and_dpad());
    move_player(players[2], b, face_buttons());
    if (game_mode == MODE_THREE_PLAYER)
        move_player(players[3], settings.default_speed + a, analog_stick());
}

}  // namespace

bool pump_game_event()
{
    const bool taken = pump_event(PumpRules::GAME);
    if (taken && last_event.type == SDL_QUIT)
        quit_requested = 1;
    read_stick_push(PumpRules::GAME);
    return taken;
}

void handle_game_input()
{
    pump_game_event();
    // A window close, here or in the pause menu before, ends the program: the
    // game ends with this frame.
    if (input_table[SDLK_ESCAPE] || quit_requested)
        game_running = 0;
    if (slot_down(SDLK_c, BUTTON_VOL_DOWN)) {
        clear_input_table();
        step_volume(0);
    }
    if (slot_down(SDLK_v, BUTTON_VOL_UP)) {
        clear_input_table();
        step_volume(1);
    }
    if (game_mode == MODE_NORMAL || game_mode == MODE_EXTENDED)
        single_player();
    else if (game_mode == MODE_TWO_PLAYER || game_mode == MODE_THREE_PLAYER)
        multiplayer();
}
