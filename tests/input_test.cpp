// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <set>
#include <string>

#include <vector>

#include "core/app.h"
#include "core/frame_input.h"
#include "core/long_touch.h"
#include "core/input.h"
#include "core/pad_layout.h"
#include "game/pointer.h"
#include "game/state.h"
#include "harness/fixture.h"
#include "harness/harness.h"

namespace {

// Checks how SDL events, the analog stick and the pointer become the input the game reads: the
// slots of input_table and the frame_input record. A test scripts an event for the coming frame,
// presents a frame so that the harness queues it, then lets a pump or take_frame_input take it and
// looks at the result. Presenting has to come first, or the event is not in the queue yet. Menu,
// play and debug rules differ in what counts and what stays held, so several tests run one script
// under more than one of them. This state is global, so the fixtures set it back around a test.
class InputTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::boot_sdl();
        harness::reset();
        reset_every_floor();
        game_running = 1;
    }
    void TearDown() override { reset_every_floor(); }

    // One frame of a screen: present, then take at most one event.
    void menu_frame() { present_frame(); pump_menu_event(); }
    // The same order under play's rules. Neither helper clears input_table, so a slot seen set
    // after a frame may come from an earlier one unless the test clears the table between.
    void game_frame() { present_frame(); pump_game_event(); }
};

}  // namespace

TEST_F(InputTableTest, KeysButtonsAndMouseShareSlots)
{
    struct Case { SDL_Event down, up; int slot; };
    // Some names are two words for one number. SDL 1.2 numbers Return 13, Backspace 8 and Tab 9,
    // and those slots are also B, START and SELECT, so the first two rows check one slot from both
    // sides. The row with joystick 3 shows that menus listen to any joystick.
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
        // An event scripted for frames() + 1 joins the queue at the next presentation, so the
        // menu_frame that follows is the one that takes it.
        harness::at(harness::frames() + 1, c.down);
        menu_frame();
        EXPECT_EQ(input_table[c.slot], 1) << c.slot;
        harness::at(harness::frames() + 1, c.up);
        menu_frame();
        EXPECT_EQ(input_table[c.slot], 0) << c.slot;
    }
}

TEST_F(InputTableTest, TheWheelAndTheRightButtonHaveSlotsOfTheirOwn)
{
    // Their numbers are the d-pad's DOWN-LEFT, DOWN and DOWN-RIGHT: the wheel
    // turned up once moved a menu's cursor down.
    struct Case { Uint8 button; int slot; };
    const Case cases[] = {
        {SDL_BUTTON_RIGHT, MOUSE_RIGHT_SLOT},
        {SDL_BUTTON_WHEELUP, WHEEL_UP_SLOT},
        {SDL_BUTTON_WHEELDOWN, WHEEL_DOWN_SLOT},
        {SDL_BUTTON_MIDDLE, BUTTON_LEFT},
    };
    for (const Case &c : cases) {
        // No release is sent in this test, so the slot of the case before has to be wiped by hand.
        clear_input_table();
        harness::at(harness::frames() + 1, harness::mouse_down(c.button, 5, 5));
        menu_frame();
        EXPECT_EQ(input_table[c.slot], 1) << int(c.button);
        for (int slot : {BUTTON_DOWN_LEFT, BUTTON_DOWN, BUTTON_DOWN_RIGHT})
            EXPECT_EQ(input_table[slot], 0) << int(c.button);
    }
    // A button SDL numbers beyond the wheel sets nothing.
    clear_input_table();
    harness::at(harness::frames() + 1, harness::mouse_down(6, 5, 5));
    menu_frame();
    for (Uint8 slot : input_table)
        ASSERT_EQ(slot, 0);
}

TEST_F(InputTableTest, OneEventPerFrameAndTheRestWait)
{
    harness::at(1, harness::key_down(SDLK_d));
    harness::at(1, harness::key_down(SDLK_s));
    harness::at(1, harness::key_down(SDLK_w));
    // All three keys join the queue at this first presentation, yet one poll takes one of them,
    // which leaves two waiting.
    menu_frame();
    EXPECT_EQ(input_table[SDLK_d], 1);
    EXPECT_EQ(input_table[SDLK_s], 0);
    EXPECT_EQ(harness::queued(), 2);
    // Without the clear, d would still be set in the next frame, since its release never comes,
    // and the check could not tell an old press from a new one.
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
    // Twelve events become seven steps. The motions to (10,110), (20,120) and (30,130) count as
    // one at (30,130), and the button press queued behind them comes a frame later at that same
    // place. The keys in between leave the pointer where the last motion put it.
    const Step expected[] = {
        {SDL_MOUSEMOTION, 30, 130},
        {SDL_MOUSEBUTTONDOWN, 30, 130},
        {SDL_MOUSEMOTION, 60, 160},
        {SDL_KEYDOWN, 60, 160},
        {SDL_KEYUP, 60, 160},
        {SDL_MOUSEMOTION, 90, 190},
        {SDL_KEYUP, 90, 190},
    };
    for (PumpRules rules : {PumpRules::MENU, PumpRules::GAME}) {
        // Puts the frame count back to 0 for the second pump, so that the events scripted for
        // frame 1 are due again.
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
            take_frame_input(rules);
            EXPECT_EQ(last_event.type, step.type) << "frame " << harness::frames();
            EXPECT_EQ(frame_input.pointer_x, step.x) << "frame " << harness::frames();
            EXPECT_EQ(frame_input.pointer_y, step.y) << "frame " << harness::frames();
        }
        EXPECT_EQ(harness::queued(), 0);
    }
}

TEST_F(InputTableTest, EmptyQueueKeepsTheLastEvent)
{
    harness::at(1, harness::mouse_motion(40, 90));
    present_frame();
    take_frame_input(PumpRules::MENU);
    // take_frame_input only fills the record. This call copies the record's pointer into pointer_x
    // and pointer_y, which the address check below shows to be player 1's own fields.
    read_pointer();
    EXPECT_EQ(pointer_x, 40);
    EXPECT_EQ(pointer_y, 90);
    EXPECT_EQ(&pointer_x, &players[1].x) << "the pointer is player 1's position";
    // Quiet frames leave last_event alone, so its type still says motion. frame_input.event is
    // what tells the two apart: INPUT_NONE means that nothing new was taken.
    for (int i = 0; i < 3; ++i) {
        present_frame();
        take_frame_input(PumpRules::MENU);
        EXPECT_EQ(last_event.type, SDL_MOUSEMOTION);
        EXPECT_EQ(frame_input.event, INPUT_NONE);
        EXPECT_EQ(frame_input.pointer_moved, 1) << "the pointer is still followed";
    }
    harness::at(harness::frames() + 1, harness::key_down(SDLK_z));
    present_frame();
    take_frame_input(PumpRules::MENU);
    EXPECT_EQ(last_event.type, SDL_KEYDOWN);
    // pointer_moved goes by the latest event, not by the position: a key press ends it although
    // the pointer has not moved anywhere.
    EXPECT_EQ(frame_input.pointer_moved, 0);
}

TEST_F(InputTableTest, EveryPumpTurnsACloseIntoAQuitRequest)
{
    for (bool (*pump)() : {pump_menu_event, pump_game_event}) {
        // The pumps set this flag and leave clearing it to others, so without this line the second
        // pump would pass on the first one's request.
        quit_requested = 0;
        harness::at(harness::frames() + 1, harness::quit_event());
        SDL_Flip(screen);
        pump();
        EXPECT_EQ(quit_requested, 1);
        // A pump records the request and goes no further. Code that calls one has to look at
        // quit_requested itself.
        EXPECT_EQ(game_running, 1) << "play itself ends the game on the request";
    }
}

TEST_F(InputTableTest, PlayIgnoresOtherJoysticksAndMouseButtons)
{
    harness::at(1, harness::button_down(BUTTON_B, 1));
    harness::at(1, harness::mouse_down(SDL_BUTTON_LEFT, 3, 3));
    harness::at(1, harness::button_down(BUTTON_Y, 0));
    harness::at(1, harness::key_down(SDLK_e));
    // Four events take four polls, one a frame. The two that count are scripted last, so finding
    // them set also shows that the ignored ones did not hold up the queue.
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
    // The press is taken in frame 1 and the release in frame 5. Frames 2 to 4 have no event at
    // all, and the slot has to outlast them without being set again.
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
    // The window is now 400 by 300 while screen keeps its size and its 16 bits, so here the two
    // are separate surfaces, and drawing code can go on relying on SCREEN_WIDTH and SCREEN_HEIGHT.
    EXPECT_EQ(screen->w, SCREEN_WIDTH);
    EXPECT_EQ(screen->h, SCREEN_HEIGHT);
    EXPECT_EQ(screen->format->BitsPerPixel, 16);
    // At the game's own size screen is the window's surface itself again. Going back also keeps
    // the odd size from leaking into later tests.
    resize_window(SCREEN_WIDTH, SCREEN_HEIGHT);
    EXPECT_EQ(screen, SDL_GetVideoSurface());
}

namespace {

// A desktop pad as the game-controller layer presents it, until the test ends.
class PadInputTest : public InputTableTest {
protected:
    void SetUp() override
    {
        // The base class comes first because its harness::reset brings back the handheld's button
        // and axis counts, which would undo the pad.
        InputTableTest::SetUp();
        plug_pad();
    }
    void TearDown() override
    {
        // The reset makes the joystick report the handheld's counts again, and only then can
        // read_joystick_layout pick up the handheld's layout. The other way round, the pad's
        // layout would stay for the tests that follow.
        harness::reset();
        read_joystick_layout();
        clear_input_table();
        InputTableTest::TearDown();
    }
    static void plug_pad() { use_joystick(22, 7); }
    static void use_joystick(int buttons, int axes)
    {
        harness::set_button_count(buttons);
        harness::set_axis_count(axes);
        // Has to follow both counts: they are what SDL answers when the layout is worked out.
        read_joystick_layout();
    }

    // The slots set among all of them, in order.
    static std::vector<int> set_slots()
    {
        std::vector<int> set;
        for (int i = 0; i < INPUT_SLOTS; ++i)
            if (input_table[i])
                set.push_back(i);
        return set;
    }

    void frame(bool menu) { menu ? menu_frame() : game_frame(); }
};

const char *pump_name(bool menu) { return menu ? "menu" : "play"; }

}  // namespace

TEST_F(PadInputTest, EveryPadButtonSetsTheSlotItsFaceNames)
{
    struct Case { Uint8 button; std::vector<int> slots; const char *name; };
    // Pad numbers are not slot numbers. Button 0 is the south face and sets B, whereas on the
    // handheld button 0 sets slot 0. An empty list marks a button the game leaves alone: it must
    // set nothing at all, rather than fall through to the slot with its number.
    const Case cases[] = {
        {0, {BUTTON_B}, "south"},
        {1, {BUTTON_X}, "east"},
        {2, {BUTTON_A}, "west"},
        {3, {BUTTON_Y}, "north"},
        {4, {BUTTON_SELECT}, "back"},
        {5, {}, "guide"},
        {6, {BUTTON_START}, "start"},
        {7, {BUTTON_CLICK}, "left stick pressed"},
        {8, {}, "right stick pressed"},
        {9, {BUTTON_SHOULDER_P1}, "left shoulder"},
        {10, {BUTTON_SHOULDER_P2}, "right shoulder"},
        {11, {BUTTON_UP}, "d-pad up"},
        {12, {BUTTON_DOWN}, "d-pad down"},
        {13, {BUTTON_LEFT}, "d-pad left"},
        {14, {BUTTON_RIGHT}, "d-pad right"},
        {15, {}, "misc"},
        {16, {}, "paddle"},
        {21, {}, "last"},
    };
    for (bool menu : {true, false})
        for (const Case &c : cases) {
            harness::at(harness::frames() + 1, harness::button_down(c.button));
            frame(menu);
            EXPECT_EQ(set_slots(), c.slots) << c.name << " pressed in " << pump_name(menu);
            // The release has to go through the same translation as the press. If it cleared the
            // slot with the raw button number, the translated slot would stay set and the next
            // case would fail as well.
            harness::at(harness::frames() + 1, harness::button_up(c.button));
            frame(menu);
            EXPECT_EQ(set_slots(), std::vector<int>{}) << c.name << " released in " << pump_name(menu);
        }
}

TEST_F(PadInputTest, HatDirectionsSetOneDirectionSlotAndClearTheLast)
{
    // Round the hat and back to the middle; each position replaces the one
    // before, so a hat moving from up to right leaves only right set.
    struct Case { Uint8 value; std::vector<int> slots; };
    // SDL's diagonal values are two direction bits together, yet a diagonal sets its own single
    // slot and not the two beside it. UP comes up twice so that the step from UP-LEFT back to UP
    // closes the circle.
    const Case cases[] = {
        {SDL_HAT_UP, {BUTTON_UP}},
        {SDL_HAT_RIGHTUP, {BUTTON_UP_RIGHT}},
        {SDL_HAT_RIGHT, {BUTTON_RIGHT}},
        {SDL_HAT_RIGHTDOWN, {BUTTON_DOWN_RIGHT}},
        {SDL_HAT_DOWN, {BUTTON_DOWN}},
        {SDL_HAT_LEFTDOWN, {BUTTON_DOWN_LEFT}},
        {SDL_HAT_LEFT, {BUTTON_LEFT}},
        {SDL_HAT_LEFTUP, {BUTTON_UP_LEFT}},
        {SDL_HAT_UP, {BUTTON_UP}},
        {SDL_HAT_CENTERED, {}},
    };
    // A hat reads the same on the handheld's table and a pad's.
    for (bool pad : {true, false})
        for (bool menu : {true, false}) {
            // The pad pass runs first on the layout that SetUp plugged in. Nothing plugs the pad
            // back in afterwards, so the order of the outer loop matters.
            if (!pad)
                use_joystick(19, 0);
            clear_input_table();
            for (const Case &c : cases) {
                // In the menu pass the table is wiped before a new position is read, so it is the
                // play pass, which has no such clear, that shows the hat event itself removing the
                // previous direction.
                if (menu)
                    clear_input_table();  // as every menu frame does
                harness::at(harness::frames() + 1, harness::hat_event(c.value));
                frame(menu);
                EXPECT_EQ(set_slots(), c.slots)
                    << "hat " << int(c.value) << " in " << pump_name(menu) << (pad ? ", pad" : ", handheld");
            }
        }
}

TEST_F(PadInputTest, HatOfASecondJoystickCountsInMenusOnly)
{
    harness::at(1, harness::hat_event(SDL_HAT_LEFT, 1));
    menu_frame();
    EXPECT_EQ(set_slots(), std::vector<int>{BUTTON_LEFT});
    clear_input_table();
    // One frame has been presented by now, so both events join the queue at frame 2 and need two
    // game frames to be taken. Button 0 is the pad's south face and would set B if play listened
    // to the second joystick.
    harness::at(2, harness::hat_event(SDL_HAT_LEFT, 1));
    harness::at(2, harness::button_down(0, 1));
    game_frame();
    game_frame();
    EXPECT_EQ(set_slots(), std::vector<int>{});
}

TEST_F(PadInputTest, HandheldControlsKeepButtonNumberAsSlot)
{
    // The handheld (19 buttons, with or without a stick), and no joystick at
    // all: button N is slot N, in menus and in play.
    struct Identity { int buttons, axes; };
    // The counts pick the layout: 19 buttons mean the handheld whatever its axes, while -1 stands
    // for no joystick and 0 for one without buttons. These last two keep the plain numbering as
    // well.
    const Identity handhelds[] = {{19, 0}, {19, 2}, {-1, -1}, {0, 0}};
    for (const Identity &id : handhelds) {
        use_joystick(id.buttons, id.axes);
        for (bool menu : {true, false})
            for (Uint8 b = 0; b <= BUTTON_CLICK; ++b) {
                // Pressing and releasing in turn, with the whole table checked both times, keeps
                // the cases apart without a clear in between.
                harness::at(harness::frames() + 1, harness::button_down(b));
                frame(menu);
                EXPECT_EQ(set_slots(), std::vector<int>{b}) << "button " << int(b) << " with " << id.buttons
                                                            << " buttons, " << pump_name(menu);
                harness::at(harness::frames() + 1, harness::button_up(b));
                frame(menu);
                EXPECT_EQ(set_slots(), std::vector<int>{});
            }
    }
}

TEST_F(PadInputTest, AnyOtherJoystickIsReadAsAPad)
{
    struct Identity { int buttons, axes; };
    // The entries with 20 and 18 buttons lie one either side of the handheld's 19 and have no
    // axes, so a test for "about 19" or for a missing stick would get them wrong.
    const Identity pads[] = {{22, 7}, {15, 6}, {12, 2}, {20, 0}, {18, 0}};
    for (const Identity &id : pads) {
        use_joystick(id.buttons, id.axes);
        harness::at(harness::frames() + 1, harness::button_down(PAD_SOUTH));
        menu_frame();
        EXPECT_EQ(set_slots(), std::vector<int>{BUTTON_B}) << id.buttons << " buttons, " << id.axes << " axes";
        clear_input_table();
        // On the entry with 12 buttons this number, 13, is beyond the last button it claims, and
        // still it reads as left: the count chooses the layout but does not limit which numbers
        // are translated.
        harness::at(harness::frames() + 1, harness::button_down(PAD_DPAD_LEFT));
        menu_frame();
        EXPECT_EQ(set_slots(), std::vector<int>{BUTTON_LEFT}) << id.buttons << " buttons, " << id.axes << " axes";
        clear_input_table();
    }
}

TEST_F(PadInputTest, AStickHeldIntoAMenuIsNoPush)
{
    // Held through play (which reads the stick itself) and on into the pause
    // menu: the menu waits for the stick to come back and go again.
    harness::set_axis(1, 32767);
    for (int i = 0; i < 3; ++i)
        game_frame();
    // Play sets no slot for the stick, even pushed right over. The stick reaches play through
    // stick_x and stick_y in the frame's record.
    EXPECT_EQ(set_slots(), std::vector<int>{});
    clear_input_table();
    // The menu's first look at the stick finds it already over. That must count as the old
    // position, or a pause during steering would move the menu's cursor at once.
    menu_frame();
    EXPECT_EQ(set_slots(), std::vector<int>{});
    harness::set_axis(1, 0);
    // The menu has to see the stick centred in a frame of its own. Setting the axis to 0 and back
    // between two frames would go unnoticed, and the push below would not count.
    menu_frame();
    harness::set_axis(1, 32767);
    menu_frame();
    EXPECT_EQ(set_slots(), std::vector<int>{BUTTON_DOWN});
}

TEST_F(PadInputTest, AStickPushWaitsForAFrameWithoutAnEvent)
{
    // A menu frame sees one input at most: the key first, the push next.
    menu_frame();
    harness::at(harness::frames() + 1, harness::key_down(SDLK_d));
    harness::set_axis(0, -32768);
    menu_frame();
    EXPECT_EQ(set_slots(), std::vector<int>{SDLK_d});
    clear_input_table();
    // The stick is still over from the frame before. The push was put off by the key and not lost,
    // so this quiet frame reports it.
    menu_frame();
    EXPECT_EQ(set_slots(), std::vector<int>{BUTTON_LEFT});
}

TEST_F(PadInputTest, StickMotionNeverEntersTheEventQueue)
{
    // Play reads the stick's position; a pad's stream of motion events would
    // only hold up the button presses queued behind it.
    EXPECT_EQ(SDL_EventState(SDL_JOYAXISMOTION, SDL_QUERY), SDL_IGNORE);
    EXPECT_EQ(SDL_EventState(SDL_JOYBUTTONDOWN, SDL_QUERY), SDL_ENABLE);
    EXPECT_EQ(SDL_EventState(SDL_JOYHATMOTION, SDL_QUERY), SDL_ENABLE);
}

namespace {

// The frame's input record as play and the screens see it.
class FrameInputTest : public InputTableTest {
protected:
    void SetUp() override
    {
        InputTableTest::SetUp();
        // The device in hand and the controls held last from frame to frame, and last_event
        // survives quiet frames, so values left by another test would show up in the first checks
        // here.
        frame_input = FrameInput{};
        last_event = SDL_Event{};
    }
    void TearDown() override
    {
        harness::reset();
        clear_input_table();
        frame_input = FrameInput{};
        InputTableTest::TearDown();
    }
    // Runs one frame by the given rules. With an event, that event is scripted for this very
    // frame; a null pointer makes a quiet frame, which is how the tests show what lasts and what
    // goes.
    void take(PumpRules rules, const SDL_Event *event)
    {
        if (event)
            harness::at(harness::frames() + 1, *event);
        present_frame();
        take_frame_input(rules);
    }
};

}  // namespace

TEST_F(FrameInputTest, EachEventIsReadIntoTheRecord)
{
    // One after another, so the device carries over from case to case: it
    // starts as the handheld's and only presses change it.
    struct Case {
        const char *what;
        SDL_Event event;
        PumpRules rules;
        Uint8 kind, control, device;
        // The whole set of controls held after the frame, compared for equality, so an extra
        // control fails the case as much as a missing one.
        Controls down;
        bool press, tap;
    };
    const Controls none = 0;
    // The order of the rows carries meaning. After the finger, the right mouse button leaves the
    // device at touch and is no press, and only the left click after it moves the device to the
    // keyboard. In the play rows, arrow up stays in down through the touch, the finger and the
    // close, while the touches show in event_control alone. A key without a use still counts as a
    // press, but shift alone does not.
    const Case cases[] = {
        {"Return", harness::key_down(SDLK_RETURN), PumpRules::MENU, INPUT_KEY_DOWN, BUTTON_B, DEVICE_KEYBOARD,
         either(BUTTON_B), true, false},
        {"the keypad's Enter, a second Return", harness::key_down(SDLK_KP_ENTER), PumpRules::MENU, INPUT_KEY_DOWN,
         BUTTON_B, DEVICE_KEYBOARD, either(BUTTON_B), true, false},
        {"a key the game has no use for", harness::key_down(SDLK_q), PumpRules::MENU, INPUT_KEY_DOWN, NO_CONTROL,
         DEVICE_KEYBOARD, none, true, false},
        {"button X", harness::button_down(BUTTON_X), PumpRules::MENU, INPUT_BUTTON_DOWN, BUTTON_X, DEVICE_CONTROLS,
         either(BUTTON_X), true, false},
        {"key s released", harness::key_up(SDLK_s), PumpRules::MENU, INPUT_KEY_UP, KEY_S, DEVICE_CONTROLS, none,
         false, false},
        {"shift alone", harness::key_down(SDLK_LSHIFT), PumpRules::MENU, INPUT_OTHER, NO_CONTROL, DEVICE_CONTROLS,
         none, false, false},
        {"key d", harness::key_down(SDLK_d), PumpRules::MENU, INPUT_KEY_DOWN, KEY_D, DEVICE_KEYBOARD,
         either(KEY_D), true, false},
        {"the d-pad's hat down", harness::hat_event(SDL_HAT_DOWN), PumpRules::MENU, INPUT_HAT, BUTTON_DOWN,
         DEVICE_CONTROLS, either(BUTTON_DOWN), true, false},
        {"key Escape", harness::key_down(SDLK_ESCAPE), PumpRules::MENU, INPUT_KEY_DOWN, KEY_ESCAPE, DEVICE_KEYBOARD,
         either(KEY_ESCAPE), true, false},
        {"the hat back in the middle", harness::hat_event(SDL_HAT_CENTERED), PumpRules::MENU, INPUT_HAT, NO_CONTROL,
         DEVICE_KEYBOARD, none, false, false},
        {"a touch", harness::mouse_down(SDL_BUTTON_LEFT, 5, 5), PumpRules::MENU, INPUT_MOUSE_DOWN, BUTTON_TOUCH,
         DEVICE_KEYBOARD, either(BUTTON_TOUCH), true, true},
        {"a finger on a page's touch screen", harness::mouse_down(SDL_BUTTON_LEFT, 5, 5, TOUCH_SCREEN),
         PumpRules::MENU, INPUT_MOUSE_DOWN, BUTTON_TOUCH, DEVICE_TOUCH, either(BUTTON_TOUCH), true, true},
        {"the finger lifted", harness::mouse_up(SDL_BUTTON_LEFT, 5, 5, TOUCH_SCREEN), PumpRules::MENU,
         INPUT_MOUSE_UP, BUTTON_TOUCH, DEVICE_TOUCH, none, false, false},
        {"the right mouse button", harness::mouse_down(SDL_BUTTON_RIGHT, 5, 5), PumpRules::MENU, INPUT_MOUSE_DOWN,
         MOUSE_RIGHT, DEVICE_TOUCH, either(MOUSE_RIGHT), false, false},
        {"a mouse's click", harness::mouse_down(SDL_BUTTON_LEFT, 5, 5), PumpRules::MENU, INPUT_MOUSE_DOWN,
         BUTTON_TOUCH, DEVICE_KEYBOARD, either(BUTTON_TOUCH), true, true},
        {"the handheld's UP-LEFT", harness::button_down(BUTTON_UP_LEFT), PumpRules::MENU, INPUT_BUTTON_DOWN,
         BUTTON_UP_LEFT, DEVICE_CONTROLS, either(BUTTON_UP_LEFT), true, false},
        {"a motion", harness::mouse_motion(30, 40), PumpRules::MENU, INPUT_POINTER_MOTION, NO_CONTROL,
         DEVICE_CONTROLS, none, false, false},
        {"a second joystick in play", harness::button_down(BUTTON_B, 1), PumpRules::GAME, INPUT_OTHER, NO_CONTROL,
         DEVICE_CONTROLS, none, false, false},
        {"arrow up held in play", harness::key_down(SDLK_UP), PumpRules::GAME, INPUT_KEY_DOWN, KEY_UP,
         DEVICE_KEYBOARD, either(KEY_UP), true, false},
        {"a touch in play", harness::mouse_down(SDL_BUTTON_LEFT, 5, 5), PumpRules::GAME, INPUT_MOUSE_DOWN,
         BUTTON_TOUCH, DEVICE_KEYBOARD, either(KEY_UP), true, true},
        {"a finger in play", harness::mouse_down(SDL_BUTTON_LEFT, 5, 5, TOUCH_SCREEN), PumpRules::GAME,
         INPUT_MOUSE_DOWN, BUTTON_TOUCH, DEVICE_TOUCH, either(KEY_UP), true, true},
        {"a close", harness::quit_event(), PumpRules::GAME, INPUT_CLOSE, NO_CONTROL, DEVICE_TOUCH,
         either(KEY_UP), false, false},
    };
    for (const Case &c : cases) {
        take(c.rules, &c.event);
        EXPECT_EQ(frame_input.event, c.kind) << c.what;
        EXPECT_EQ(frame_input.event_control, c.control) << c.what;
        EXPECT_EQ(frame_input.device, c.device) << c.what;
        EXPECT_EQ(frame_input.down, c.down) << c.what;
        EXPECT_EQ(any_press(), c.press) << c.what;
        EXPECT_EQ(tapped(), c.tap) << c.what;
    }
    // Set by the close, the last case in the list; the record's INPUT_CLOSE and this flag come
    // from the same event.
    EXPECT_EQ(quit_requested, 1);
    // Nothing waiting: the menus' record is empty but for what lasts.
    take(PumpRules::MENU, nullptr);
    EXPECT_EQ(frame_input.event, INPUT_NONE);
    // Arrow up was never released, but the menu rules start down afresh in each frame. Under
    // play's rules it would still be there.
    EXPECT_EQ(frame_input.down, none);
    EXPECT_EQ(frame_input.device, DEVICE_TOUCH);
}

TEST_F(FrameInputTest, ThePointerAndTheStickAreReadEveryFrame)
{
    harness::set_axis(0, -20000);
    // Small enough to be read as rest by the menu below, which reports axis 0 alone, while play
    // gets the raw value here.
    harness::set_axis(1, 1234);
    const SDL_Event motion = harness::mouse_motion(70, 80);
    take(PumpRules::GAME, &motion);
    EXPECT_EQ(frame_input.pointer_moved, 1);
    EXPECT_EQ(frame_input.pointer_x, 70);
    EXPECT_EQ(frame_input.pointer_y, 80);
    EXPECT_EQ(frame_input.stick_x, -20000);
    EXPECT_EQ(frame_input.stick_y, 1234);
    EXPECT_EQ(frame_input.device, DEVICE_CONTROLS) << "neither moves the device on";
    // Back in the middle, then pushed in a menu frame without an event: that
    // frame's press.
    harness::set_axis(0, 0);
    // The centred frame the menu needs before it takes a push. Play has had the stick at -20000
    // until now, and a push straight after would look like the same one still held.
    take(PumpRules::MENU, nullptr);
    harness::set_axis(0, -20000);
    take(PumpRules::MENU, nullptr);
    EXPECT_EQ(frame_input.event, INPUT_STICK_PUSH);
    EXPECT_EQ(frame_input.event_control, BUTTON_LEFT);
    // A push is put into down like a button press, so screens that ask about the d-pad's left
    // answer to the stick without code of their own.
    EXPECT_EQ(frame_input.down, either(BUTTON_LEFT));
    EXPECT_TRUE(any_press());
    // Play has the pointer's storage take the record's pointer.
    players[1].x = players[1].y = 0;
    read_pointer();
    EXPECT_EQ(players[1].x, 70);
    EXPECT_EQ(players[1].y, 80);
}

TEST_F(FrameInputTest, AKeyHeldInPlayIsHeldNotAStickPush)
{
    // Play and the debug screens keep their controls down between events; a
    // frame that takes nothing took nothing, whatever is held, and the
    // keyboard stays the device in hand.
    for (PumpRules rules : {PumpRules::GAME, PumpRules::DEBUG}) {
        clear_input_table();
        // Each round starts with no device change behind it, so that DEVICE_KEYBOARD in the second
        // round is the work of that round's key press.
        frame_input = FrameInput{};
        const SDL_Event right = harness::key_down(SDLK_RIGHT);
        take(rules, &right);
        ASSERT_EQ(frame_input.device, DEVICE_KEYBOARD);
        for (int i = 0; i < 5; ++i) {
            take(rules, nullptr);
            EXPECT_EQ(frame_input.event, INPUT_NONE);
            EXPECT_EQ(frame_input.event_control, NO_CONTROL);
            // The key is held without a press: down keeps KEY_RIGHT over the five quiet frames
            // while any_press stays false. Code that acts once per press must use the event, not
            // down.
            EXPECT_EQ(frame_input.down, either(KEY_RIGHT));
            EXPECT_EQ(frame_input.device, DEVICE_KEYBOARD);
            EXPECT_FALSE(any_press());
        }
    }
}

TEST_F(FrameInputTest, TheDeviceAtHandFirstIsAPadsOrTheKeyboard)
{
    // How many buttons the joystick opened at start has: none opened (-1),
    // one with no buttons at all (an accelerometer), the handheld's, a pad's.
    struct Case { int buttons; Uint8 device; };
    const Case cases[] = {
        {-1, DEVICE_KEYBOARD}, {0, DEVICE_KEYBOARD}, {19, DEVICE_CONTROLS}, {22, DEVICE_CONTROLS},
    };
    for (const Case &c : cases) {
        harness::set_button_count(c.buttons);
        // Works out the first device from the button count that the joystick reports now: more
        // than none gives the controls, and -1 or 0 gives the keyboard.
        reset_frame_input();
        EXPECT_EQ(frame_input.device, c.device) << c.buttons;
        // Until a press of the other kind: a motion, a release or a wheel
        // say nothing.
        for (const SDL_Event &e : {harness::mouse_motion(20, 20), harness::key_up(SDLK_d),
                                   harness::mouse_down(SDL_BUTTON_WHEELDOWN, 20, 20)}) {
            take(PumpRules::MENU, &e);
            EXPECT_EQ(frame_input.device, c.device) << c.buttons;
        }
    }
    // A touch is the mouse beside the keyboard on a desktop.
    harness::set_button_count(22);
    reset_frame_input();
    const SDL_Event touch = harness::mouse_down(SDL_BUTTON_LEFT, 20, 20);
    take(PumpRules::MENU, &touch);
    // The device had just been reset to the controls by the pad's 22 buttons, so a left click does
    // move it, unlike the wheel above.
    EXPECT_EQ(frame_input.device, DEVICE_KEYBOARD);
}

TEST_F(FrameInputTest, ATouchHeldStillInPlayIsARightClick)
{
    // Each case: the rules the frames are taken by, the events after a touch
    // at (100, 100) in frame 1 and the frame they come in, and the frame the
    // right click comes in (0: none within 60 frames).
    struct Timed { int frame; SDL_Event event; };
    struct Case {
        const char *what;
        PumpRules rules;
        std::vector<Timed> then;
        int right_click_at;
    };
    // Frames are counted from the touch in frame 1, so a touch held for LONG_TOUCH_FRAMES more
    // clicks in frame 1 + LONG_TOUCH_FRAMES. The wobble goes 4 right and 3 up and changes nothing;
    // one pixel more than LONG_TOUCH_SLACK to the right ends the wait for good. A key in the very
    // frame it is due has that frame to itself, so the click moves to the next one.
    const Case cases[] = {
        {"held still", PumpRules::GAME, {}, 1 + LONG_TOUCH_FRAMES},
        {"a wobble within the slack", PumpRules::GAME, {{10, harness::mouse_motion(104, 97)}},
         1 + LONG_TOUCH_FRAMES},
        {"an event in the frame it is due: the next quiet frame",
         PumpRules::GAME, {{1 + LONG_TOUCH_FRAMES, harness::key_down(SDLK_d)}}, 2 + LONG_TOUCH_FRAMES},
        {"steering away", PumpRules::GAME, {{10, harness::mouse_motion(100 + LONG_TOUCH_SLACK + 1, 100)}}, 0},
        {"lifted first", PumpRules::GAME, {{LONG_TOUCH_FRAMES - 5, harness::mouse_up(SDL_BUTTON_LEFT, 100, 100)}},
         0},
        {"in a menu", PumpRules::MENU, {}, 0},
    };
    for (const Case &c : cases) {
        // Starts the frame count and the record anew, so that frame 1 is the touch in each case
        // and no touch from the case before is still being timed.
        harness::reset();
        reset_frame_input();
        harness::at(1, harness::mouse_down(SDL_BUTTON_LEFT, 100, 100));
        for (const Timed &t : c.then)
            harness::at(t.frame, t.event);
        int clicked_at = 0, clicks = 0;
        for (int frame = 1; frame <= 60; ++frame) {
            present_frame();
            take_frame_input(c.rules);
            if (right_clicked()) {
                // Keeps the first frame that clicked, while clicks goes on counting, so a click
                // that came again in later frames would fail the second check without disturbing
                // the first.
                clicked_at = clicked_at ? clicked_at : frame;
                ++clicks;
            }
        }
        EXPECT_EQ(clicked_at, c.right_click_at) << c.what;
        EXPECT_LE(clicks, 1) << c.what << ": once a touch";
    }
    // A touch that went down in a menu (the row that started the game) is
    // not play's to hold.
    harness::reset();
    reset_frame_input();
    harness::at(1, harness::mouse_down(SDL_BUTTON_LEFT, 100, 100));
    // The press itself is taken under the menu rules. The finger then stays down through 59 frames
    // of play, and the time it is held must not start to count there.
    take(PumpRules::MENU, nullptr);
    for (int frame = 2; frame <= 60; ++frame) {
        take(PumpRules::GAME, nullptr);
        EXPECT_FALSE(right_clicked()) << frame;
    }
}

TEST_F(FrameInputTest, TypedCharactersAreWhatANameHolds)
{
    // The layout's character when SDL gives one (unicode), else the key's
    // name; upper case; only letters, digits and spaces.
    struct Case { SDLKey sym; Uint16 unicode; Uint8 typed; };
    // A character from SDL wins outright. Key q with 'a' types A, and key 1 with '&' types nothing
    // instead of falling back to 1. Only a unicode of 0 turns to the key, as for x and the
    // keypad's 7, and then the arrow and F1 still give nothing. An accented e does not become E,
    // nor Ctrl+D a D.
    const Case cases[] = {
        {SDLK_x, 0, 'X'},           {SDLK_x, 'x', 'X'},  {SDLK_b, 'B', 'B'},    // shift held
        {SDLK_q, 'a', 'A'},         // a layout with A where q is
        {SDLK_1, '&', 0},           {SDLK_1, '1', '1'},  {SDLK_KP7, 0, '7'},    {SDLK_KP7, '7', '7'},
        {SDLK_SPACE, ' ', ' '},     {SDLK_RETURN, '\r', 0}, {SDLK_BACKSPACE, 8, 0}, {SDLK_ESCAPE, 27, 0},
        {SDLK_e, 0xe9, 0},          // an accented letter names have not
        {SDLK_d, 4, 0},             // Ctrl+D
        {SDLK_UP, 0, 0},            {SDLK_F1, 0, 0},
    };
    type_characters(true);
    for (const Case &c : cases) {
        SDL_Event e = harness::key_down(c.sym);
        e.key.keysym.unicode = c.unicode;
        take(PumpRules::MENU, &e);
        EXPECT_EQ(frame_input.typed, c.typed) << int(c.sym) << " " << c.unicode;
    }
    // Only while name entry asks; never on a release.
    SDL_Event up = harness::key_up(SDLK_x);
    // A release with a good character in it, so that nothing but its being a release can keep
    // typed at 0.
    up.key.keysym.unicode = 'x';
    take(PumpRules::MENU, &up);
    EXPECT_EQ(frame_input.typed, 0);
    // Ends name entry for the check below and also for later tests, since the setting outlasts the
    // record. The key keeps its control, KEY_X, whether or not characters are being typed.
    type_characters(false);
    const SDL_Event x = harness::key_down(SDLK_x);
    take(PumpRules::MENU, &x);
    EXPECT_EQ(frame_input.typed, 0);
    EXPECT_EQ(frame_input.event_control, KEY_X);
}

TEST_F(FrameInputTest, UsedUpControlsAreGoneFromTheRecordAndTheTable)
{
    const SDL_Event right = harness::key_down(SDLK_RIGHT);
    take(PumpRules::GAME, &right);
    ASSERT_TRUE(is_down(RIGHT_KEYS));
    forget_controls();
    EXPECT_FALSE(is_down(RIGHT_KEYS));
    // A quiet play frame keeps whatever is held, as the test of the held key shows, so the key
    // would come back here if forget_controls had cleared only the record.
    take(PumpRules::GAME, nullptr);
    EXPECT_FALSE(is_down(RIGHT_KEYS)) << "held on, it counts only once pressed again";
}

// Going there and back proves the slots distinct: if two controls shared one, control_of_slot
// could name just one of them and the other would fail. A key or a slot that belongs to no control
// gives NO_CONTROL.
TEST(ControlNames, EveryControlHasItsOwnSlotAndBack)
{
    for (int control = 0; control < CONTROL_COUNT; ++control) {
        const int slot = slot_of_control(control);
        ASSERT_NE(slot, NO_SLOT) << control;
        EXPECT_EQ(control_of_slot(slot), control) << "slot " << slot;
    }
    EXPECT_EQ(slot_of_control(BUTTON_B), SDLK_RETURN) << "Return is B";
    EXPECT_EQ(slot_of_control(KEY_LEFT), SDLK_LEFT);
    EXPECT_EQ(control_of_slot(SDLK_q), NO_CONTROL);
    EXPECT_EQ(control_of_slot(NO_SLOT), NO_CONTROL);
}

TEST(ControlNames, EveryControlHasOneNameOfItsOwnThatReadsBack)
{
    std::set<std::string> seen;
    for (int control = 0; control < CONTROL_COUNT; ++control) {
        const char *name = control_name(control);
        // Stops the test at a null name, which the string comparison and the set below could not
        // take.
        ASSERT_NE(name, nullptr) << control;
        EXPECT_STRNE(name, "") << control;
        // insert reports false for a name already in the set. A shared name would read back as one
        // of the two controls and lose the other in a replay.
        EXPECT_TRUE(seen.insert(name).second) << "\"" << name << "\" names two controls";
        EXPECT_EQ(control_named(name), control) << name;
    }
    // Replays already written spell these so.
    EXPECT_EQ(control_named("key-right"), KEY_RIGHT);
    EXPECT_EQ(control_named("b"), BUTTON_B);
    EXPECT_EQ(control_named("wheel-down"), WHEEL_DOWN);
    EXPECT_EQ(control_named("key-q"), NO_CONTROL);
    EXPECT_EQ(control_named(""), NO_CONTROL);
    // Numbers just outside 0 to CONTROL_COUNT - 1 give a null pointer and not an empty string, so
    // callers with an unchecked number have to test for it before printing.
    EXPECT_EQ(control_name(CONTROL_COUNT), nullptr);
    EXPECT_EQ(control_name(-1), nullptr);
}
