// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// A moving pointer queues about a hundred motions a second, three or four per
// frame. Keys pressed meanwhile must act in the next frames all the same, in
// every screen that polls events: a menu, play and the debug screens.
#include <gtest/gtest.h>

#include "core/random.h"
#include "game/game_loop.h"
#include "game/state.h"
#include "screens/debug_screens.h"
#include "screens/title_menu.h"
#include "screens_support.h"

namespace {

using PointerFlood = ScreenTest;

constexpr int MOTIONS_PER_FRAME = 4;

// Pointer motion in every frame from 1 to `last`, wandering over the middle
// of the screen but left of every menu row (x = 0 selects nothing). Returns
// the last position.
SDL_Event flood_until(int last, bool over_rows)
{
    SDL_Event motion{};
    for (int frame = 1; frame <= last; ++frame)
        for (int i = 0; i < MOTIONS_PER_FRAME; ++i) {
            const int x = over_rows ? 0 : 120 + (frame * 7 + i) % 40;
            const int y = 100 + (frame * 3 + i) % 40;
            motion = harness::mouse_motion(x, y);
            harness::at(frame, motion);
        }
    return motion;
}

// How a key that arrives in frame `key_at` should be seen: acted on by the
// pump of that frame when nothing came before it, or of the next frame when
// a motion was still waiting ahead of it (that motion gets a frame of its own).
struct Case {
    int flood_until;  // the last frame with motion
    int key_at;
    int acted_by;     // the frame whose pump takes the key
};
const Case CASES[] = {
    {30, 30, 31},  // the key comes behind a frame's motions
    {30, 31, 31},  // the key comes just after the motion stopped
    {60, 45, 46},  // the key comes in the middle of two seconds of motion
};

}  // namespace

TEST_F(PointerFlood, MenuMovesTheCursorInTheNextFrame)
{
    for (const Case &c : CASES) {
        fresh_run();
        watch_cursor(rows_from_100(6));
        flood_until(c.flood_until, true);
        harness::press_key(c.key_at, SDLK_DOWN);
        harness::press_key(c.flood_until + 20, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(run_title_menu, 200));
        // A menu takes its event after the flip, so the next frame shows it.
        EXPECT_EQ(cursor_in_frame(c.acted_by), 1) << "key at " << c.key_at;
        EXPECT_EQ(cursor_in_frame(c.acted_by + 1), 2) << "key at " << c.key_at;
    }
}

TEST_F(PointerFlood, PlayEndsOnEscapeInTheNextFrameWithPlayerOneAtThePointer)
{
    for (const Case &c : CASES) {
        fresh_run();
        seed_random_numbers(7);
        game_mode = MODE_NORMAL;
        const SDL_Event last = flood_until(c.flood_until, false);
        harness::press_key(c.key_at, SDLK_ESCAPE);
        int ended = 0;
        int x_before_end = -1, y_before_end = -1;
        harness::on_flip([&](int frame, SDL_Surface *) {
            if (!game_running && !ended)
                ended = frame;
            if (game_running) {
                x_before_end = players[1].x;
                y_before_end = players[1].y;
            }
        });
        returns_within(run_game, 300);
        harness::on_flip(nullptr);
        // Play polls before it flips: the frame whose pump takes Escape is
        // the game's last.
        EXPECT_EQ(ended, c.acted_by + 1) << "Escape at " << c.key_at;
        if (c.key_at > c.flood_until) {
            EXPECT_EQ(x_before_end, last.motion.x) << "player 1 stands where the pointer last was";
            EXPECT_EQ(y_before_end, last.motion.y);
        }
    }
}

TEST_F(PointerFlood, DebugScreensLeaveOnTheNextFrame)
{
    for (const Case &c : CASES) {
        fresh_run();
        flood_until(c.flood_until, false);
        harness::press_key(c.key_at, SDLK_s);
        ASSERT_TRUE(returns_within(run_debug_screens, 300));
        // These screens poll before they flip.
        EXPECT_EQ(harness::frames(), c.acted_by + 1) << "s at " << c.key_at;
    }
}
