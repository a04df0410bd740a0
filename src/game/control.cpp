// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/control.h"

#include <algorithm>

#include "core/app.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "game/pointer.h"
#include "game/state.h"
#include "game/watching.h"
#include "music/music_keys.h"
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
    return {is_down(MOVE_UP_KEYS), is_down(MOVE_DOWN_KEYS), is_down(MOVE_LEFT_KEYS), is_down(MOVE_RIGHT_KEYS)};
}

Moves face_buttons()
{
    return {is_down(Y_KEYS), is_down(X_KEYS), is_down(A_KEYS), is_down(B_KEYS)};
}

Moves analog_stick()
{
    const int x = frame_input.stick_x;
    const int y = frame_input.stick_y;
    return {y < -DEAD_ZONE, y > DEAD_ZONE, x < -DEAD_ZONE, x > DEAD_ZONE};
}

// START, the mouse's right button or a touch held still (core/frame_input.h)
// pause. A game already over in this frame (a fatal touch, Escape, a close)
// is not paused: the pause menu's QUIT would turn a loss into a draw. What
// the pause menu's last frame took is what the rest of this frame reads.
void pause_key()
{
    if (game_running && (is_down(START_KEYS) || right_clicked())) {
        run_pause_menu();
        // The rest of this frame draws on a fresh page, not over the menu.
        clear_picture();
    }
}

// The speed buttons held choose the step: Y wins over B, B over X.
int single_player_step(Controls held)
{
    int step = settings.default_speed;
    if (held & X_KEYS)
        step = settings.button_x_speed;
    if (held & B_KEYS)
        step = settings.button_b_speed;
    if (held & Y_KEYS)
        step = settings.button_y_speed;
    return step;
}

void single_player(int step)
{
    if (frame_input.pointer_moved) {
        read_pointer();
        // A pointer on the bars of a scaled window holds the square at the
        // picture's edge, where a 1x window's own edge would hold it.
        pointer_x = std::clamp(pointer_x, 0, SCREEN_WIDTH - 1);
        pointer_y = std::clamp(pointer_y, 0, SCREEN_HEIGHT - 1);
    }
    pause_key();
    move_player(players[1], step, arrows_and_dpad());
    move_player(players[1], step, analog_stick());
}

void multiplayer()
{
    pause_key();
    const int a = is_down(P1_FAST_KEYS) ? settings.p1_fast_speed : settings.default_speed;
    const int b = is_down(P2_FAST_KEYS) ? settings.p2_fast_speed : settings.default_speed;
    move_player(players[1], a, arrows_and_dpad());
    move_player(players[2], b, face_buttons());
    if (game_mode == MODE_THREE_PLAYER)
        move_player(players[3], settings.default_speed + a, analog_stick());
}

}  // namespace

void handle_game_input()
{
    take_frame_input(PumpRules::GAME);
    // A window close, here or in the pause menu before, ends the program: the
    // game ends with this frame; so does the end of a game being watched.
    if (is_down(ESCAPE_KEY) || play_must_stop())
        game_running = 0;
    // The music keys use up the frame's controls: a pause pressed with them
    // waits for the next frame, and no key moves a player in this one. The
    // stick still moves player 1, at the step the speed buttons chose before
    // the next-track key used them up (a volume key uses them up first).
    const Controls held = frame_input.down;
    const MusicKey music = handle_music_keys();
    if (game_mode == MODE_NORMAL || game_mode == MODE_EXTENDED)
        single_player(single_player_step(music == MUSIC_KEY_TRACK ? held : frame_input.down));
    else if (game_mode == MODE_TWO_PLAYER || game_mode == MODE_THREE_PLAYER)
        multiplayer();
}
