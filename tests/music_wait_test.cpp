// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <vector>

#include "core/app.h"
#include "core/input.h"
#include "core/waiting_input.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "music/library.h"

namespace {

class WaitForButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::boot_sdl();
        harness::reset();
        // The table is shared by the whole program; a press left in it by an earlier test would
        // upset the sum checked after the wait.
        clear_input_table();
    }
};

// Starts each row from a reset harness, then schedules all its events for frame 0, so that presses
// and whatever follows them are waiting together.
void script(const std::vector<SDL_Event> &events)
{
    harness::reset();
    for (const SDL_Event &e : events)
        harness::at(0, e);
}

}  // namespace

TEST_F(WaitForButton, KeyOrJoystickPressEndsTheWaitOnceTheQueueIsEmpty)
{
    using namespace harness;
    const std::vector<std::vector<SDL_Event>> cases = {
        {key_down(SDLK_a)},
        {button_down(BUTTON_UP)},
        {mouse_motion(3, 4), button_down(BUTTON_B, 1)},
        {key_down(SDLK_a), key_up(SDLK_a), mouse_motion(1, 1), button_down(BUTTON_X)},
    };
    for (const auto &events : cases) {
        script(events);
        // A marker: every row ends on a press, so a wait that stored the events it took here would
        // change the type.
        last_event.type = SDL_MOUSEMOTION;
        wait_for_any_button();
        // In the last row the first event is already a press, yet the three behind it must be
        // taken too before the wait returns.
        EXPECT_EQ(harness::queued(), 0) << events.size() << " events: all taken";
        EXPECT_EQ(last_event.type, SDL_MOUSEMOTION) << "the wait keeps its event to itself";
        EXPECT_EQ(input_table[SDLK_a] + input_table[BUTTON_B] + input_table[BUTTON_X], 0);
    }
}

TEST_F(WaitForButton, TouchesMotionAndReleasesDoNotEndTheWait)
{
    using namespace harness;
    const std::vector<std::vector<SDL_Event>> cases = {
        {mouse_motion(10, 10), mouse_down(SDL_BUTTON_LEFT, 10, 10), mouse_up(SDL_BUTTON_LEFT, 10, 10)},
        {key_up(SDLK_a), button_up(BUTTON_B)},
        {resize_event(640, 480)},
    };
    for (const auto &events : cases) {
        // With no press to end it the wait never returns by itself; the harness's frame limit
        // breaks the loop by throwing, and that exception is the proof that it was still waiting.
        script(events);
        // Still waiting when the script runs out.
        EXPECT_THROW(wait_for_any_button(), harness::FrameLimit) << events.size();
    }
}

TEST_F(WaitForButton, EscapeClearOrAWindowCloseAsksToLeaveTheProgram)
{
    using namespace harness;
    const std::vector<std::vector<SDL_Event>> cases = {
        {key_down(SDLK_ESCAPE)},
        {key_down(SDLK_CLEAR)},
        {quit_event()},
        {mouse_motion(1, 1), key_down(SDLK_ESCAPE)},
        {button_down(BUTTON_B), key_down(SDLK_ESCAPE)},  // still in the queue after the press
        {button_down(BUTTON_B), quit_event()},
    };
    for (const auto &events : cases) {
        script(events);
        // Cleared for each row, or the 1 left by the row before would let a wait that ignores
        // Escape pass.
        quit_requested = 0;
        wait_for_any_button();
        EXPECT_EQ(quit_requested, 1) << events.size();
    }
    // The flag is global, so the last row's request must not reach the tests that run after this
    // one.
    quit_requested = 0;
}
