// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/game_loop.h"

#include "core/app.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "core/window.h"
#include "game/collisions.h"
#include "game/control.h"
#include "game/difficulty.h"
#include "game/hud.h"
#include "game/motion.h"
#include "game/objects.h"
#include "game/powerups.h"
#include "game/spawn.h"
#include "game/state.h"

namespace {

// Collisions come before motion and input, so each frame judges the squares
// and players where the previous frame showed them.
void play_frame()
{
    clear_picture();
    spawn_square();
    resolve_collisions();
    move_ridadiz();
    handle_game_input();
    draw_hud();
    update_powerups();
    draw_game_objects();
    draw_watched_label();
    update_difficulty();
    wait_for_frame_slot();
    present_frame();
}

}  // namespace

void run_game()
{
    reset_game();
    show_pointer(false);
    place_players();
    forget_controls();
    game_running = 1;
    // The frame that ends the game is still completed and shown.
    do
        play_frame();
    while (game_running);
    forget_controls();
    clear_game_objects();
}
