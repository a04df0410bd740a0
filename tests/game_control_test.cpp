// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/app.h"
#include "core/assets.h"
#include "core/input.h"
#include "game/control.h"
#include "game_support.h"
#include "harness/harness.h"
#include "music/playback.h"
#include "music_helpers.h"
#include "store/settings.h"

namespace {

// Fills input_table, the stick axes or the event queue, calls handle_game_input for one frame of
// play, and compares positions, settings and game state with the values expected. Slots set in the
// table stay held from one call to the next until something clears them, which lets a test run a
// second frame with the same keys. Events are scheduled for the current frame number, so the next
// call picks them up. Axes, playlist and frame limit belong to the whole program, so tests that
// change them put them back at the end.
class Control : public PlayTest {
protected:
    void SetUp() override
    {
        // The base class goes first so that the values below stand. The speeds all differ, so the
        // distance moved tells which one was used.
        PlayTest::SetUp();
        settings.default_speed = 1;
        settings.button_x_speed = 2;
        settings.button_b_speed = 3;
        settings.button_y_speed = 5;
        settings.p1_fast_speed = 6;
        settings.p2_fast_speed = 7;
        // Play keeps looking at the last event, so a mouse motion left over from an earlier test
        // would pin player 1 to the pointer.
        last_event.type = SDL_NOEVENT;
    }
};

// Holds exactly these slots, as play sees keys and buttons held down.
void hold(std::initializer_list<int> slots)
{
    // The table is replaced, not added to, so a key wanted in addition has to be set after this
    // call.
    clear_input_table();
    for (int s : slots)
        input_table[s] = 1;
}

}  // namespace

TEST_F(Control, StepsTestTheEdgeFirstAndMayOvershoot)
{
    // Two frames each; the second shows whether the edge stops it.
    struct Case { std::initializer_list<int> held; int x, y; int x1, y1, x2, y2; };
    // With a step of 4, y = 1 still passes the test for the top edge and lands on -3, where the
    // next frame stops it. For the 16-pixel player the last x that may step right is 320 - 16 =
    // 304, giving 308. Opposite keys are applied in turn: from x = 0, left is refused and right
    // gives 4, then the second frame goes to 0 and back to 4.
    const Case cases[] = {
        {{SDLK_UP}, 100, 1, 100, -3, 100, -3},
        {{BUTTON_UP}, 100, 4, 100, 0, 100, 0},
        {{SDLK_DOWN}, 100, 224, 100, 228, 100, 228},
        {{BUTTON_DOWN}, 100, 223, 100, 227, 100, 227},
        {{SDLK_LEFT}, 2, 50, -2, 50, -2, 50},
        {{BUTTON_LEFT}, 0, 50, 0, 50, 0, 50},
        {{SDLK_RIGHT}, 304, 50, 308, 50, 308, 50},
        {{BUTTON_RIGHT}, 305, 50, 305, 50, 305, 50},
        {{BUTTON_UP_LEFT}, 100, 100, 96, 96, 92, 92},
        {{BUTTON_UP_RIGHT}, 100, 100, 104, 96, 108, 92},
        {{BUTTON_DOWN_LEFT}, 100, 100, 96, 104, 92, 108},
        {{BUTTON_DOWN_RIGHT}, 100, 100, 104, 104, 108, 108},
        {{SDLK_UP, BUTTON_DOWN}, 100, 100, 100, 100, 100, 100},  // up, then down
        {{SDLK_UP, BUTTON_DOWN}, 100, 0, 100, 4, 100, 4},         // only down at the top
        {{SDLK_LEFT, SDLK_RIGHT}, 0, 50, 4, 50, 4, 50},
    };
    settings.default_speed = 4;
    for (Uint8 mode : {MODE_NORMAL, MODE_EXTENDED, MODE_TWO_PLAYER, MODE_THREE_PLAYER})
        for (const Case &c : cases) {
            start_state(mode);
            players[1].x = c.x;
            players[1].y = c.y;
            hold(c.held);
            handle_game_input();
            EXPECT_EQ(players[1].x, c.x1) << "mode " << int(mode) << " from " << c.x << "," << c.y;
            EXPECT_EQ(players[1].y, c.y1) << "mode " << int(mode) << " from " << c.x << "," << c.y;
            handle_game_input();
            EXPECT_EQ(players[1].x, c.x2) << "mode " << int(mode) << " from " << c.x << "," << c.y;
            EXPECT_EQ(players[1].y, c.y2) << "mode " << int(mode) << " from " << c.x << "," << c.y;
        }
}

TEST_F(Control, EdgesUseThePlayersOwnSize)
{
    // Large (24 pixels): the right edge test is x <= 320 - 24.
    players[1].size = SIZE_LARGE;
    players[1].image = square_large_black;
    // One pixel past the limit of 296, so no step is taken; from 296 itself the step is still
    // allowed and ends on 297.
    players[1].x = 297;
    hold({SDLK_RIGHT});
    handle_game_input();
    EXPECT_EQ(players[1].x, 297);
    players[1].x = 296;
    handle_game_input();
    EXPECT_EQ(players[1].x, 297);
}

TEST_F(Control, YBeatsBBeatsXInSinglePlayer)
{
    struct Case { std::initializer_list<int> held; int step; };
    // Each button has a key that does the same: s for X, d for B, w for Y. Where several are held
    // the strongest alone sets the step; the speeds do not add up.
    const Case cases[] = {
        {{}, 1},
        {{BUTTON_X}, 2}, {{SDLK_s}, 2},
        {{BUTTON_B}, 3}, {{SDLK_d}, 3},
        {{BUTTON_Y}, 5}, {{SDLK_w}, 5},
        {{BUTTON_X, BUTTON_B}, 3},
        {{BUTTON_X, BUTTON_Y}, 5},
        {{SDLK_d, SDLK_w}, 5},
        {{BUTTON_X, BUTTON_B, BUTTON_Y}, 5},
        {{BUTTON_SHOULDER_P1}, 1},  // only multiplayer has fast keys
    };
    for (Uint8 mode : {MODE_NORMAL, MODE_EXTENDED})
        for (const Case &c : cases) {
            start_state(mode);
            std::initializer_list<int> held = c.held;
            clear_input_table();
            for (int s : held)
                input_table[s] = 1;
            // The speed buttons only choose the step; the arrow turns it into a distance that can
            // be measured from x = 152.
            input_table[SDLK_RIGHT] = 1;
            handle_game_input();
            EXPECT_EQ(players[1].x, 152 + c.step) << "mode " << int(mode) << " held " << held.size();
        }
}

TEST_F(Control, AnalogDeadZone)
{
    struct Case { Sint16 ax, ay; int dx, dy; };
    // A deflection of 3200 is still inside the dead zone and 3201 is outside. Beyond it the step
    // is the full 3 pixels, however far the stick is pushed. The last row takes both ends of the
    // Sint16 range, where -32768 has no positive counterpart.
    const Case cases[] = {
        {3200, 0, 0, 0}, {-3200, 0, 0, 0}, {0, 3200, 0, 0}, {0, -3200, 0, 0},
        {3201, 0, 3, 0}, {-3201, 0, -3, 0}, {0, 3201, 0, 3}, {0, -3201, 0, -3},
        {32767, -32768, 3, -3},
    };
    for (const Case &c : cases) {
        start_state(MODE_NORMAL);
        harness::set_axis(0, c.ax);
        harness::set_axis(1, c.ay);
        hold({BUTTON_B});  // three pixels a frame
        handle_game_input();
        EXPECT_EQ(players[1].x, 152 + c.dx) << c.ax << "," << c.ay;
        EXPECT_EQ(players[1].y, 112 + c.dy) << c.ax << "," << c.ay;
    }
    harness::set_axis(0, 0);
    harness::set_axis(1, 0);
}

TEST_F(Control, StickMovesPlayerThreeOnlyInThreePlayerGames)
{
    struct Case { Uint8 mode; std::initializer_list<int> held; int p1_dx, p3_dx; };
    // Player 3 moves one pixel more than player 1's current step: 1 + 1 normally, 1 + 6 with
    // player 1's fast key held. Player 2's fast button makes no difference, and in a two-player
    // game the stick moves nobody.
    const Case cases[] = {
        {MODE_NORMAL, {}, 1, 0},
        {MODE_TWO_PLAYER, {}, 0, 0},
        {MODE_THREE_PLAYER, {}, 0, 1 + 1},
        {MODE_THREE_PLAYER, {BUTTON_SHOULDER_P1}, 0, 1 + 6},  // faster with player 1
        {MODE_THREE_PLAYER, {SDLK_e}, 0, 1 + 6},
        {MODE_THREE_PLAYER, {BUTTON_SHOULDER_P2}, 0, 1 + 1},
    };
    for (const Case &c : cases) {
        start_state(c.mode);
        harness::set_axis(0, 20000);
        const int x1 = players[1].x, x3 = players[3].x;
        hold(c.held);
        handle_game_input();
        EXPECT_EQ(players[1].x - x1, c.p1_dx) << "mode " << int(c.mode);
        EXPECT_EQ(players[3].x - x3, c.p3_dx) << "mode " << int(c.mode);
    }
    harness::set_axis(0, 0);
}

TEST_F(Control, MultiplayerStepsAndPlayerTwosButtons)
{
    struct Case { std::initializer_list<int> held; int p1_dx, p1_dy, p2_dx, p2_dy; };
    // Player 2 steers with Y up, X down, A left and B right, or with w, s, a and d. Each fast key
    // speeds up its own player only, so B with player 1's shoulder button still moves player 2 by
    // 1.
    const Case cases[] = {
        {{SDLK_RIGHT}, 1, 0, 0, 0},
        {{SDLK_RIGHT, BUTTON_SHOULDER_P1}, 6, 0, 0, 0},
        {{SDLK_RIGHT, SDLK_e}, 6, 0, 0, 0},
        {{SDLK_RIGHT, BUTTON_Y}, 1, 0, 0, -1},  // face buttons are player 2's, not speeds
        {{BUTTON_Y}, 0, 0, 0, -1}, {{SDLK_w}, 0, 0, 0, -1},
        {{BUTTON_X}, 0, 0, 0, 1}, {{SDLK_s}, 0, 0, 0, 1},
        {{BUTTON_A}, 0, 0, -1, 0}, {{SDLK_a}, 0, 0, -1, 0},
        {{BUTTON_B}, 0, 0, 1, 0}, {{SDLK_d}, 0, 0, 1, 0},
        {{BUTTON_B, BUTTON_SHOULDER_P2}, 0, 0, 7, 0},
        {{BUTTON_B, SDLK_r}, 0, 0, 7, 0},
        {{BUTTON_B, BUTTON_SHOULDER_P1}, 0, 0, 1, 0},
    };
    for (Uint8 mode : {MODE_TWO_PLAYER, MODE_THREE_PLAYER})
        for (const Case &c : cases) {
            start_state(mode);
            hold(c.held);
            handle_game_input();
            EXPECT_EQ(players[1].x, 73 + c.p1_dx) << "mode " << int(mode);
            EXPECT_EQ(players[1].y, 112 + c.p1_dy);
            EXPECT_EQ(players[2].x, 233 + c.p2_dx) << "mode " << int(mode);
            EXPECT_EQ(players[2].y, 112 + c.p2_dy) << "mode " << int(mode);
        }
}

TEST_F(Control, PointerPlacesPlayerOneUntilAnotherEventArrives)
{
    harness::at(harness::frames(), harness::mouse_motion(50, 60));
    handle_game_input();
    EXPECT_EQ(players[1].x, 50);
    EXPECT_EQ(players[1].y, 60);
    // Set in the table and not sent as an event, because a new event would replace the mouse
    // motion and end the pointer's hold.
    input_table[SDLK_RIGHT] = 1;
    handle_game_input();
    EXPECT_EQ(players[1].x, 51) << "jumps back to the pointer, then steps";
    handle_game_input();
    EXPECT_EQ(players[1].x, 51);
    harness::at(harness::frames(), harness::key_down(SDLK_RIGHT));
    handle_game_input();
    EXPECT_EQ(players[1].x, 52) << "a key event ends the pointer's hold";

    start_state(MODE_TWO_PLAYER);
    harness::at(harness::frames(), harness::mouse_motion(5, 6));
    handle_game_input();
    EXPECT_EQ(players[1].x, 73) << "multiplayer ignores the pointer";
}

TEST_F(Control, NextTrackKeyClearsTheTableButNotThePointerOrStick)
{
    // Two tracks that do not load: asking for the next one still moves the
    // playlist on, without any music starting.
    music_test::set_playlist({"tessel/missing-1.ogg", "tessel/missing-2.ogg"});
    struct Case { Uint8 mode; std::initializer_list<int> held; };
    // The pause keys x and START are held as well. Since the table is cleared before they are
    // looked at, no pause menu opens.
    const Case cases[] = {
        {MODE_NORMAL, {SDLK_z, SDLK_x, SDLK_RIGHT, BUTTON_Y}},
        {MODE_EXTENDED, {BUTTON_SELECT, BUTTON_START, SDLK_RIGHT}},
        {MODE_THREE_PLAYER, {SDLK_z, SDLK_x, SDLK_RIGHT, BUTTON_B}},
    };
    for (const Case &c : cases) {
        for (Uint8 music : {0, 1}) {
            start_state(c.mode);
            settings.music_enabled = music;
            // From -1, moving on to the next track gives 0, so an unchanged -1 shows that nothing
            // was asked for.
            current_track = -1;
            harness::set_axis(1, 9000);
            hold(c.held);
            const int x2 = players[2].x;
            handle_game_input();
            EXPECT_EQ(current_track, music ? 0 : -1) << "the next track only with the music on";
            for (int slot = 0; slot < INPUT_SLOTS; ++slot)
                ASSERT_EQ(input_table[slot], 0) << "slot " << slot;
            EXPECT_EQ(players[1].x, c.mode == MODE_THREE_PLAYER ? 73 : 152) << "no key moves anyone";
            EXPECT_EQ(players[2].x, x2);
            if (c.mode == MODE_THREE_PLAYER) {
                EXPECT_EQ(players[3].y, 112 + 2) << "the stick still moves player 3";
            } else {
                // The step was chosen before the table was cleared.
                const int step = c.mode == MODE_NORMAL ? settings.button_y_speed : 1;
                // Normal mode holds Y, so the stick moves by 5 although Y has been cleared by
                // then; the extended case holds no speed button and moves by 1.
                EXPECT_EQ(players[1].y, 112 + step) << "the stick still moves player 1";
            }
        }
    }
    harness::set_axis(1, 0);
    music_test::set_playlist({});
    current_track = -1;
}

TEST_F(Control, VolumeKeysStepOnceAndClearTheTable)
{
    struct Case { std::initializer_list<int> held; int level; };
    // Volume down is handled before volume up and empties the table, so with both held the level
    // goes from 5 to 4 and the second key is not seen.
    const Case cases[] = {
        {{SDLK_c}, 4}, {{BUTTON_VOL_DOWN}, 4},
        {{SDLK_v}, 6}, {{BUTTON_VOL_UP}, 6},
        {{SDLK_c, SDLK_v}, 4},  // down clears the table first
        {{BUTTON_VOL_DOWN, BUTTON_VOL_UP, SDLK_RIGHT}, 4},
    };
    for (const Case &c : cases) {
        start_state(MODE_NORMAL);
        settings.volume_level = 5;
        hold(c.held);
        input_table[SDLK_RIGHT] = 1;
        handle_game_input();
        EXPECT_EQ(settings.volume_level, c.level);
        EXPECT_EQ(players[1].x, 152) << "the held arrow was cleared with the rest";
        handle_game_input();
        EXPECT_EQ(settings.volume_level, c.level) << "a held volume key acts once";
    }
}

TEST_F(Control, EscapeAndWindowCloseEndTheGame)
{
    hold({SDLK_ESCAPE});
    handle_game_input();
    EXPECT_EQ(game_running, 0);

    start_state(MODE_TWO_PLAYER);
    harness::at(harness::frames(), harness::quit_event());
    handle_game_input();
    EXPECT_EQ(game_running, 0);
    EXPECT_EQ(quit_requested, 1) << "a close ends the program too";
}

TEST_F(Control, AGameAlreadyOverIsNotPaused)
{
    // START or x found in the frame that ended the game (a fatal touch before
    // the input, or Escape in the same table) opens nothing: no frame of a
    // pause menu is presented and the result stays.
    struct Case { Uint8 mode; std::initializer_list<int> held; bool over_before; };
    // The last two rows start with the game running: Escape from the same table has to end it
    // before the pause key is considered.
    const Case cases[] = {
        {MODE_NORMAL, {BUTTON_START}, true},
        {MODE_NORMAL, {SDLK_x}, true},
        {MODE_TWO_PLAYER, {BUTTON_START}, true},
        {MODE_TWO_PLAYER, {SDLK_x}, true},
        {MODE_TWO_PLAYER, {BUTTON_START, SDLK_ESCAPE}, false},
        {MODE_EXTENDED, {SDLK_x, SDLK_ESCAPE}, false},
    };
    for (const Case &c : cases) {
        start_state(c.mode);
        // A value set beforehand, so that any change to the result, such as a draw made from the
        // pause menu, would show.
        match_result = 2;
        if (c.over_before)
            game_running = 0;
        hold(c.held);
        const int frames = harness::frames();
        harness::stop_after(frames + 1);  // a pause menu would stop here
        EXPECT_NO_THROW(handle_game_input()) << "mode " << int(c.mode);
        harness::stop_after(-1);
        EXPECT_EQ(harness::frames(), frames);
        EXPECT_EQ(game_running, 0);
        EXPECT_EQ(match_result, 2);
    }
    // While the game runs, START still pauses.
    start_state(MODE_NORMAL);
    hold({BUTTON_START});
    const int frames = harness::frames();
    harness::stop_after(frames + 1);
    // The pause menu runs its own frames inside handle_game_input, so the frame limit's exception
    // is both the proof that it opened and the way out of it.
    EXPECT_THROW(handle_game_input(), harness::FrameLimit);
    harness::stop_after(-1);
}
