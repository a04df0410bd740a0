#include <gtest/gtest.h>

#include "core/app.h"
#include "core/input.h"
#include "game/control.h"
#include "game/state.h"
#include "harness/fixture.h"
#include "harness/harness.h"

namespace {

class InputTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::boot_sdl();
        harness::reset();
        clear_input_table();
        quit_requested = 0;
        game_running = 1;
    }
    void TearDown() override { quit_requested = 0; }

    // One frame of a screen: present, then take at most one event.
    void menu_frame() { present_frame(); pump_menu_event(); }
    void game_frame() { present_frame(); pump_game_event(); }
};

}  // namespace

TEST_F(InputTableTest, KeysButtonsAndMouseShareSlots)
{
    struct Case { SDL_Event down, up; int slot; };
    const Case cases[] = {
        {harness::key_down(SDLK_RETURN), harness::key_up(SDLK_RETURN), BUTTON_B},
        {harness::button_down(BUTTON_B), harness::button_up(BUTTON_B), SDLK_RETURN},
        {harness::key_down(SDLK_BACKSPACE), harness::key_up(SDLK_BACKSPACE), BUTTON_START},
        {harness::key_down(SDLK_TAB), harness::key_up(SDLK_TAB), BUTTON_SELECT},
        {harness::mouse_down(SDL_BUTTON_LEFT, 5, 5), harness::mouse_up(SDL_BUTTON_LEFT, 5, 5), BUTTON_UP_LEFT},
        {harness::button_down(BUTTON_X, 3), harness::button_up(BUTTON_X, 3), BUTTON_X},
        {harness::key_down(SDLK_LEFT), harness::key_up(SDLK_LEFT), SDLK_LEFT},
    };
    for (const Case &c : cases) {
        harness::at(harness::frames() + 1, c.down);
        menu_frame();
        EXPECT_EQ(input_table[c.slot], 1) << c.slot;
        harness::at(harness::frames() + 1, c.up);
        menu_frame();
        EXPECT_EQ(input_table[c.slot], 0) << c.slot;
    }
}

TEST_F(InputTableTest, OneEventPerFrameAndTheRestWait)
{
    harness::at(1, harness::key_down(SDLK_d));
    harness::at(1, harness::key_down(SDLK_s));
    harness::at(1, harness::key_down(SDLK_w));
    menu_frame();
    EXPECT_EQ(input_table[SDLK_d], 1);
    EXPECT_EQ(input_table[SDLK_s], 0);
    EXPECT_EQ(harness::queued(), 2);
    clear_input_table();
    menu_frame();
    EXPECT_EQ(input_table[SDLK_s], 1);
    EXPECT_EQ(input_table[SDLK_d], 0);
    menu_frame();
    EXPECT_EQ(input_table[SDLK_w], 1);
    EXPECT_EQ(harness::queued(), 0);
}

TEST_F(InputTableTest, RunsOfPointerMotionCountAsTheLatestOne)
{
    // What each frame's poll takes from one queue, for both pumps: a run of
    // motions is its latest motion, and whatever follows a motion waits for
    // the next frame, so a tap still moves before it presses.
    struct Step { Uint8 type; int x, y; };
    const Step expected[] = {
        {SDL_MOUSEMOTION, 30, 130},
        {SDL_MOUSEBUTTONDOWN, 30, 130},
        {SDL_MOUSEMOTION, 60, 160},
        {SDL_KEYDOWN, 60, 160},
        {SDL_KEYUP, 60, 160},
        {SDL_MOUSEMOTION, 90, 190},
        {SDL_KEYUP, 90, 190},
    };
    for (void (*pump)() : {pump_menu_event, pump_game_event}) {
        harness::reset();
        for (int i = 0; i < 3; ++i)
            harness::at(1, harness::mouse_motion(10 + 10 * i, 110 + 10 * i));
        harness::at(1, harness::mouse_down(SDL_BUTTON_LEFT, 30, 130));
        harness::at(1, harness::mouse_motion(40, 140));
        harness::at(1, harness::mouse_motion(60, 160));
        harness::at(1, harness::key_down(SDLK_DOWN));
        harness::at(1, harness::key_up(SDLK_DOWN));
        harness::at(1, harness::mouse_motion(70, 170));
        harness::at(1, harness::mouse_motion(80, 180));
        harness::at(1, harness::mouse_motion(90, 190));
        harness::at(1, harness::key_up(SDLK_DOWN));
        for (const Step &step : expected) {
            SDL_Flip(screen);
            pump();
            read_pointer();
            EXPECT_EQ(last_event.type, step.type) << "frame " << harness::frames();
            EXPECT_EQ(pointer_x, step.x) << "frame " << harness::frames();
            EXPECT_EQ(pointer_y, step.y) << "frame " << harness::frames();
        }
        EXPECT_EQ(harness::queued(), 0);
    }
}

TEST_F(InputTableTest, EmptyQueueKeepsTheLastEvent)
{
    harness::at(1, harness::mouse_motion(40, 90));
    menu_frame();
    read_pointer();
    EXPECT_EQ(pointer_x, 40);
    EXPECT_EQ(pointer_y, 90);
    EXPECT_EQ(&pointer_x, &players[1].x) << "the pointer is player 1's position";
    for (int i = 0; i < 3; ++i) {
        menu_frame();
        EXPECT_EQ(last_event.type, SDL_MOUSEMOTION);
    }
    harness::at(harness::frames() + 1, harness::key_down(SDLK_z));
    menu_frame();
    EXPECT_EQ(last_event.type, SDL_KEYDOWN);
}

TEST_F(InputTableTest, EveryPumpTurnsACloseIntoAQuitRequest)
{
    for (void (*pump)() : {pump_menu_event, pump_game_event}) {
        quit_requested = 0;
        harness::at(harness::frames() + 1, harness::quit_event());
        SDL_Flip(screen);
        pump();
        EXPECT_EQ(quit_requested, 1);
        EXPECT_EQ(game_running, 1) << "play itself ends the game on the request";
    }
}

TEST_F(InputTableTest, PlayIgnoresOtherJoysticksAndMouseButtons)
{
    harness::at(1, harness::button_down(BUTTON_B, 1));
    harness::at(1, harness::mouse_down(SDL_BUTTON_LEFT, 3, 3));
    harness::at(1, harness::button_down(BUTTON_Y, 0));
    harness::at(1, harness::key_down(SDLK_e));
    for (int i = 0; i < 4; ++i)
        game_frame();
    EXPECT_EQ(input_table[BUTTON_B], 0);
    EXPECT_EQ(input_table[BUTTON_UP_LEFT], 0);
    EXPECT_EQ(input_table[BUTTON_Y], 1);
    EXPECT_EQ(input_table[SDLK_e], 1);
}

TEST_F(InputTableTest, HeldSlotStaysSetInPlayUntilReleased)
{
    harness::at(1, harness::key_down(SDLK_UP));
    harness::at(5, harness::key_up(SDLK_UP));
    for (int f = 1; f <= 4; ++f) {
        game_frame();
        EXPECT_EQ(input_table[SDLK_UP], 1) << f;
    }
    game_frame();
    EXPECT_EQ(input_table[SDLK_UP], 0);
}

TEST_F(InputTableTest, ResizeChangesTheWindowNotThePicture)
{
    harness::at(1, harness::resize_event(400, 300));
    menu_frame();
    EXPECT_EQ(SDL_GetVideoSurface()->w, 400);
    EXPECT_EQ(SDL_GetVideoSurface()->h, 300);
    EXPECT_EQ(screen->w, SCREEN_WIDTH);
    EXPECT_EQ(screen->h, SCREEN_HEIGHT);
    EXPECT_EQ(screen->format->BitsPerPixel, 16);
    resize_window(SCREEN_WIDTH, SCREEN_HEIGHT);
    EXPECT_EQ(screen, SDL_GetVideoSurface());
}
