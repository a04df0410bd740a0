// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The player's own keys: binding, swapping and refusing, the KEYS screen
// with its reset, the keys file read leniently, the texts naming the bound
// keys, and a game played with other keys recorded as the same game.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/data_folders.h"
#include "core/key_bindings.h"
#include "core/pad_layout.h"
#include "game/game_setup.h"
#include "game/replay.h"
#include "game/state.h"
#include "screens/control_options.h"
#include "screens/keys_screen.h"
#include "screens/notice.h"
#include "screens/prompts.h"
#include "screens_support.h"
#include "store/keys_file.h"
#include "store/replay_file.h"

namespace {

class KeysTest : public ScreenTest {};

std::string file_text(const char *path)
{
    std::string text;
    if (std::FILE *f = std::fopen(path, "rb")) {
        char block[512];
        std::size_t got;
        while ((got = std::fread(block, 1, sizeof block, f)) > 0)
            text.append(block, got);
        std::fclose(f);
    }
    return text;
}

void write_file(const char *path, const std::string &text)
{
    std::FILE *f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

const char *keys_path() { return save_path(KEYS_FILE_NAME); }

}  // namespace

TEST(KeyBindings, BindSwapsATakenKeyAndRefusesTheFixedOnes)
{
    struct Case {
        KeyAction action;
        SDLKey key;
        BindResult::Kind kind;
        KeyAction other;
        SDLKey action_after, other_after;
    };
    const Case cases[] = {
        // a free key: the action's old one is free afterwards
        {ACTION_B, SDLK_k, BindResult::BOUND, KEY_ACTION_COUNT, SDLK_k, SDLK_UNKNOWN},
        // B's key for X: B takes X's old key
        {ACTION_X, SDLK_d, BindResult::SWAPPED, ACTION_B, SDLK_d, SDLK_s},
        // the arrows among themselves
        {ACTION_UP, SDLK_DOWN, BindResult::SWAPPED, ACTION_DOWN, SDLK_DOWN, SDLK_UP},
        // its own key again changes nothing
        {ACTION_START, SDLK_x, BindResult::BOUND, KEY_ACTION_COUNT, SDLK_x, SDLK_UNKNOWN},
        // keys with a job of their own, and keys that are no key
        {ACTION_START, SDLK_RETURN, BindResult::REFUSED, KEY_ACTION_COUNT, SDLK_x, SDLK_UNKNOWN},
        {ACTION_B, SDLK_ESCAPE, BindResult::REFUSED, KEY_ACTION_COUNT, SDLK_d, SDLK_UNKNOWN},
        {ACTION_SELECT, SDLK_TAB, BindResult::REFUSED, KEY_ACTION_COUNT, SDLK_z, SDLK_UNKNOWN},
        {ACTION_A, SDLK_BACKSPACE, BindResult::REFUSED, KEY_ACTION_COUNT, SDLK_a, SDLK_UNKNOWN},
        {ACTION_UP, SDLK_PAGEUP, BindResult::REFUSED, KEY_ACTION_COUNT, SDLK_UP, SDLK_UNKNOWN},
        {ACTION_UP, SDLK_F11, BindResult::REFUSED, KEY_ACTION_COUNT, SDLK_UP, SDLK_UNKNOWN},
        {ACTION_Y, SDLK_LSHIFT, BindResult::REFUSED, KEY_ACTION_COUNT, SDLK_w, SDLK_UNKNOWN},
        {ACTION_Y, SDLK_UNKNOWN, BindResult::REFUSED, KEY_ACTION_COUNT, SDLK_w, SDLK_UNKNOWN},
    };
    for (const Case &c : cases) {
        KeyBindings b = default_key_bindings();
        const BindResult r = bind_key(b, c.action, c.key);
        SCOPED_TRACE(std::string(action_file_name(c.action)) + " to " + key_label(c.key));
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.other, c.other);
        EXPECT_EQ(b.keys[c.action], c.action_after);
        if (c.other != KEY_ACTION_COUNT) {
            EXPECT_EQ(b.keys[c.other], c.other_after);
        }
        // Whatever happened, no key does two jobs.
        for (int a = 0; a < KEY_ACTION_COUNT; ++a)
            for (int o = a + 1; o < KEY_ACTION_COUNT; ++o)
                EXPECT_NE(b.keys[a], b.keys[o]) << a << " " << o;
    }
}

TEST(KeyBindings, AKeyIsReadAsItsActionsFirstKey)
{
    key_bindings = default_key_bindings();
    EXPECT_EQ(slot_of_key(SDLK_d), SDLK_d);
    EXPECT_EQ(slot_of_key(SDLK_RETURN), SDLK_RETURN);
    EXPECT_EQ(slot_of_key(SDLK_k), SDLK_k);
    bind_key(key_bindings, ACTION_B, SDLK_k);
    bind_key(key_bindings, ACTION_RIGHT, SDLK_SPACE);
    EXPECT_EQ(slot_of_key(SDLK_k), SDLK_d) << "k is B now";
    EXPECT_EQ(slot_of_key(SDLK_d), NO_SLOT) << "d is no longer B, nor anything else";
    EXPECT_EQ(slot_of_key(SDLK_SPACE), SDLK_RIGHT);
    EXPECT_EQ(slot_of_key(SDLK_RIGHT), NO_SLOT);
    EXPECT_EQ(slot_of_key(SDLK_RETURN), SDLK_RETURN) << "Return stays B's second key";
    EXPECT_EQ(slot_of_key(SDLK_ESCAPE), SDLK_ESCAPE);
    key_bindings = default_key_bindings();
}

TEST_F(KeysTest, NameEntryReadsKeysAsThemselves)
{
    // A text field: while characters are typed, j is j and the left arrow
    // moves left, whatever the player bound them to.
    bind_key(key_bindings, ACTION_LEFT, SDLK_j);
    type_characters(true);
    EXPECT_EQ(slot_of_key(SDLK_j), SDLK_j);
    EXPECT_EQ(slot_of_key(SDLK_LEFT), SDLK_LEFT);
    type_characters(false);
    EXPECT_EQ(slot_of_key(SDLK_j), SDLK_LEFT);
    EXPECT_EQ(slot_of_key(SDLK_LEFT), NO_SLOT);
}

TEST_F(KeysTest, TheKeysFileIsReadLenientlyAndRoundTrips)
{
    struct Case {
        const char *text;
        SDLKey b, x, start;  // what B, X and START end with
    };
    const Case cases[] = {
        {"", SDLK_d, SDLK_s, SDLK_x},
        {"b=107\n", SDLK_k, SDLK_s, SDLK_x},
        {"b=107\r\nstart=112\r\n", SDLK_k, SDLK_s, SDLK_p},
        // unknown actions, broken numbers, keys with fixed jobs, no "="
        {"jump=107\nb=\nb=abc\nb=9999\nb=-4\nb=13\nb=27\nstart\n=112\nx=115 \n", SDLK_d, SDLK_s, SDLK_x},
        // one key named twice: the later action has it, the earlier takes its key
        {"b=107\nx=107\n", SDLK_s, SDLK_k, SDLK_x},
        // bytes that are no text at all, then a good line
        {"\x01\xff\xfe=\x80\n\nstart=112\n", SDLK_d, SDLK_s, SDLK_p},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        write_file(keys_path(), c.text);
        const KeyBindings b = load_key_bindings();
        EXPECT_EQ(b.keys[ACTION_B], c.b);
        EXPECT_EQ(b.keys[ACTION_X], c.x);
        EXPECT_EQ(b.keys[ACTION_START], c.start);
        // Written and read back, the same keys.
        ASSERT_TRUE(save_key_bindings(b));
        const KeyBindings again = load_key_bindings();
        for (int a = 0; a < KEY_ACTION_COUNT; ++a)
            EXPECT_EQ(again.keys[a], b.keys[a]) << a;
    }
    std::remove(keys_path());
    EXPECT_EQ(load_key_bindings().keys[ACTION_B], SDLK_d) << "no file: the first keys";
    // A folder where the file should be is read as no file.
    ASSERT_EQ(mkdir(keys_path(), 0700), 0);
    EXPECT_EQ(load_key_bindings().keys[ACTION_B], SDLK_d) << "a folder: the first keys";
    rmdir(keys_path());
}

TEST_F(KeysTest, TheKeysScreenBindsSwapsRefusesAndResets)
{
    std::remove(keys_path());
    // Row 5 is B: Return opens it, k binds it.
    for (int i = 0; i < 4; ++i)
        harness::press_key(1 + 3 * i, SDLK_DOWN);
    harness::press_key(15, SDLK_RETURN);
    harness::press_key(20, SDLK_k);
    // Row 6, X, and k, which B has now: swapped, B takes X's s.
    harness::press_key(25, SDLK_DOWN);
    harness::press_key(28, SDLK_RETURN);
    harness::press_key(32, SDLK_k);
    // Tab has its own job: refused, and the screen says so.
    harness::press_key(40, SDLK_RETURN);
    harness::press_key(44, SDLK_TAB);
    bool swap_said = false, refusal_said = false;
    harness::on_flip([&](int frame, SDL_Surface *shown) {
        if (frame == 36)
            swap_said = shows_text(shown, "K WAS B'S: B TAKES S", font_menu12, 0, NOTICE_Y, TEXT_HCENTER);
        if (frame == 48)
            refusal_said = shows_text(shown, "TAB KEEPS ITS OWN JOB", font_menu12, 0, NOTICE_Y, TEXT_HCENTER);
    });
    // Escape while waiting keeps the key, and does not leave.
    harness::press_key(52, SDLK_RETURN);
    harness::press_key(56, SDLK_ESCAPE);
    harness::press_key(60, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_keys_screen, 80));
    harness::on_flip(nullptr);
    EXPECT_TRUE(swap_said);
    EXPECT_TRUE(refusal_said);
    EXPECT_EQ(key_bindings.keys[ACTION_X], SDLK_k);
    EXPECT_EQ(key_bindings.keys[ACTION_B], SDLK_s);
    EXPECT_NE(file_text(keys_path()).find("b=115\nx=107\n"), std::string::npos) << file_text(keys_path());

    // RESET KEYS, the fifteenth entry: Up from the top goes round to BACK,
    // once more to RESET KEYS.
    fresh_run();
    harness::press_key(1, SDLK_UP);
    harness::press_key(4, SDLK_UP);
    harness::press_key(8, SDLK_RETURN);
    harness::press_key(12, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_keys_screen, 30));
    for (int a = 0; a < KEY_ACTION_COUNT; ++a)
        EXPECT_EQ(key_bindings.keys[a], default_key(static_cast<KeyAction>(a))) << a;
    EXPECT_EQ(load_key_bindings().keys[ACTION_B], SDLK_d) << "the reset is saved";
}

TEST_F(KeysTest, TheControlOptionsOpenKeysAndItsReturnIsBound)
{
    // KEYS is row 5, BACK row 6, on a desktop. With B on k, k opens KEYS
    // and BACK there (the last entry, Up from the top) leaves with k too.
    bind_key(key_bindings, ACTION_B, SDLK_k);
    harness::press_key(1, SDLK_UP);
    harness::press_key(4, SDLK_UP);
    harness::press_key(8, SDLK_k);  // KEYS
    harness::press_key(12, SDLK_UP);
    harness::press_key(16, SDLK_k);  // BACK of KEYS
    harness::press_key(20, SDLK_DOWN);
    harness::press_key(24, SDLK_d);  // d is no one's now: nothing
    harness::press_key(28, SDLK_k);  // BACK of the control options
    watch_cursor({100, 120, 140, 160, 180, 200});
    ASSERT_TRUE(returns_within(run_control_options, 40));
    EXPECT_EQ(cursor_in_frame(7), 5);
    EXPECT_EQ(cursor_in_frame(22), 6) << "back from KEYS, on BACK";
    EXPECT_GE(harness::frames(), 28) << "d, B's first key, left nothing";
}

TEST_F(KeysTest, TextsNameTheBoundKeys)
{
    frame_input.device = DEVICE_KEYBOARD;
    EXPECT_STREQ(prompt("PRESS START TO CONTINUE"), "PRESS X OR BACKSPACE TO CONTINUE");
    EXPECT_STREQ(prompt("BUTTON X SPEED = "), "KEY S SPEED = ");
    EXPECT_STREQ(with_keys("  {Y} {A} {X} {B} MOVE PLAYER 2,"), "  W A S D MOVE PLAYER 2,");
    EXPECT_STREQ(with_keys("{ARROWS} OR MOUSE - MOVE"), "ARROWS OR MOUSE - MOVE");
    bind_key(key_bindings, ACTION_START, SDLK_p);
    bind_key(key_bindings, ACTION_X, SDLK_SPACE);
    bind_key(key_bindings, ACTION_LEFT, SDLK_j);
    EXPECT_STREQ(prompt("PRESS START TO CONTINUE"), "PRESS P OR BACKSPACE TO CONTINUE");
    EXPECT_STREQ(prompt("BUTTON X SPEED = "), "KEY SPACE SPEED = ");
    EXPECT_STREQ(prompt("ESCAPE OR X STOPS THE SCAN"), "ESCAPE OR SPACE STOPS THE SCAN");
    EXPECT_STREQ(prompt("LEFT OR RIGHT: MORE HELP, B: CONTINUE"), "J/RIGHT: MORE HELP, RETURN: CONTINUE");
    EXPECT_STREQ(with_keys("{ARROWS} OR MOUSE - MOVE"), "UP J DOWN RIGHT OR MOUSE - MOVE");
    EXPECT_STREQ(with_keys("{ARROWS"), "{ARROWS") << "an unclosed brace is text";
    // The buttons' words do not change.
    frame_input.device = DEVICE_CONTROLS;
    EXPECT_STREQ(prompt("PRESS START TO CONTINUE"), "PRESS START TO CONTINUE");

    // On the screen: the control options' row, and help's keyboard page.
    frame_input.device = DEVICE_KEYBOARD;
    harness::press_key(1, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_control_options, 10));
    EXPECT_TRUE(shows_text(screen, "KEY SPACE SPEED = 2", font_menu21, 30, 120, TEXT_LEFT));
}

TEST_F(KeysTest, AGamePlayedWithOtherKeysIsRecordedAsTheSameGame)
{
    // The same presses at the same frames, once with the first keys and
    // once with each action on another key: the replays are the same text.
    struct Press { int frame; KeyAction action; bool down; };
    const Press presses[] = {
        {2, ACTION_RIGHT, true}, {9, ACTION_B, true}, {20, ACTION_B, false}, {25, ACTION_UP, true},
        {31, ACTION_X, true}, {40, ACTION_RIGHT, false}, {41, ACTION_X, false}, {44, ACTION_LEFT, true},
        {50, ACTION_Y, true}, {58, ACTION_UP, false}, {60, ACTION_SELECT, true}, {61, ACTION_SELECT, false},
        {62, ACTION_VOLUME_DOWN, true}, {63, ACTION_VOLUME_DOWN, false}, {70, ACTION_Y, false},
        {72, ACTION_DOWN, true}, {90, ACTION_LEFT, false}, {95, ACTION_DOWN, false},
    };
    struct Keys { const char *name; SDLKey keys[KEY_ACTION_COUNT]; };
    const Keys layouts[] = {
        {"first keys", {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_d, SDLK_s, SDLK_w, SDLK_a, SDLK_x,
                        SDLK_z, SDLK_e, SDLK_r, SDLK_v, SDLK_c}},
        {"others", {SDLK_i, SDLK_k, SDLK_j, SDLK_l, SDLK_SPACE, SDLK_n,
                    SDLK_m, SDLK_b, SDLK_p, SDLK_F2, SDLK_q, SDLK_o, SDLK_KP_PLUS, SDLK_KP_MINUS}},
        {"swapped", {SDLK_DOWN, SDLK_UP, SDLK_RIGHT, SDLK_LEFT, SDLK_s, SDLK_d, SDLK_x, SDLK_z, SDLK_w,
                     SDLK_a, SDLK_r, SDLK_e, SDLK_c, SDLK_v}},
    };
    std::string first;
    for (Uint8 mode : {MODE_NORMAL, MODE_TWO_PLAYER}) {
        fresh_run();
        const GameSetup setup = fresh_game_setup(mode);  // one seed for all three
        for (const Keys &layout : layouts) {
            SCOPED_TRACE(std::string(layout.name) + " mode " + std::to_string(mode));
            fresh_run();
            for (int a = 0; a < KEY_ACTION_COUNT; ++a)
                key_bindings.keys[a] = layout.keys[a];
            for (const Press &p : presses) {
                const SDLKey key = layout.keys[p.action];
                harness::at(p.frame, p.down ? harness::key_down(key) : harness::key_up(key));
            }
            harness::press_key(100, SDLK_ESCAPE);
            harness::stop_after(400);
            ASSERT_TRUE(play_recorded_game(setup));
            harness::stop_after(-1);
            const std::string text = replay_text(last_replay);
            EXPECT_NE(text.find("key-right"), std::string::npos) << "the game saw the presses";
            if (layout.keys[0] == SDLK_UP)
                first = text;
            else
                EXPECT_EQ(text, first);
        }
    }
    key_bindings = default_key_bindings();
}
