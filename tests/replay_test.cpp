// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Replays: a game recorded, written, read back and played again is the same
// game; a changed frame shows where the game parts from the recording; a
// damaged file is refused with where and what; the game keeps the last and
// the best games; the title menu's demo; the command line's replay words.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/data_folders.h"
#include "core/frame_input.h"
#include "core/long_touch.h"
#include "core/random.h"
#include "core/window.h"
#include "game/game_check.h"
#include "game/game_setup.h"
#include "game/replay.h"
#include "game/watching.h"
#include "game/state.h"
#include "harness/harness.h"
#include "program/command_line.h"
#include "screens/demo.h"
#include "screens/end_of_game.h"
#include "screens/mode_select.h"
#include "screens/title_menu.h"
#include "screens_support.h"
#include "storage_faults.h"
#include "store/highscores.h"
#include "store/replay_file.h"

namespace {

class ReplayTest : public ScreenTest {};

// Restless play input from a seed, for the first `frames` frames: keys held
// and let go, the pointer moved, Escape at the end.
void script_play(unsigned seed, int frames)
{
    std::mt19937 rng(seed);
    auto between = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    const SDLKey keys[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_d, SDLK_s, SDLK_w, SDLK_z, SDLK_v};
    for (int frame = 1; frame < frames; frame += between(1, 6)) {
        if (between(0, 99) < 80) {
            const SDLKey key = keys[between(0, 8)];
            harness::at(frame, harness::key_down(key));
            harness::at(frame + between(1, 20), harness::key_up(key));
        } else {
            harness::at(frame, harness::mouse_motion(between(0, 319), between(0, 239)));
        }
    }
    harness::press_key(frames, SDLK_ESCAPE);
}

std::string corpus_text(const char *name)
{
    std::string text;
    std::FILE *f = std::fopen((std::string(TESSEL_SOURCE_DIR) + "/tests/replays/" + name + ".txt").c_str(), "rb");
    if (!f)
        return text;
    char block[4096];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, f)) > 0)
        text.append(block, got);
    std::fclose(f);
    return text;
}

// The text with line `number` (1-based, counting every line) put through `change`.
std::string with_line(const std::string &text, int number, const std::function<std::string(std::string)> &change)
{
    std::size_t start = 0;
    for (int i = 1; i < number; ++i)
        start = text.find('\n', start) + 1;
    const std::size_t end = text.find('\n', start);
    return text.substr(0, start) + change(text.substr(start, end - start)) + text.substr(end);
}

// The line of frame `frame` in a replay's text, 1-based.
int line_of_frame(const std::string &text, int frame)
{
    const std::string start = "\n" + std::to_string(frame) + " ";
    const std::size_t at = text.find(start);
    int line = 1;
    for (std::size_t i = 0; i <= at; ++i)
        line += text[i] == '\n';
    return line;
}

// The word `index` (0-based) of a line replaced.
std::string replace_word(const std::string &line, int index, const std::string &word)
{
    std::size_t start = 0;
    for (int i = 0; i < index; ++i)
        start = line.find(' ', start) + 1;
    const std::size_t end = line.find(' ', start);
    return line.substr(0, start) + word + (end == std::string::npos ? "" : line.substr(end));
}

// A table's best game as the game keeps it: its file, and its entry at the
// top of the table.
void keep_as_best(int mode, const Replay &replay)
{
    HighscoreEntry &top = table_for_mode(mode)[0];
    top = HighscoreEntry{};
    std::memcpy(top.name, "BEST", 4);
    top.score = replay.end.score;
    top.ridadiz_count = replay.end.collected;
    ASSERT_TRUE(save_replay(best_replay_file(mode), replay));
}

WatchResult watch_text(const std::string &text)
{
    Replay replay;
    std::string error;
    EXPECT_TRUE(read_replay_text(text, replay, error)) << error;
    return watch_replay(replay, WatchStop::ESCAPE, nullptr);
}

// A setup's every field, to compare two and show where they part.
std::string setup_text(const GameSetup &s)
{
    std::string text = "mode " + std::to_string(s.mode) + " speeds";
    for (Uint8 speed : s.speeds)
        text += " " + std::to_string(speed);
    return text + " seed " + std::to_string(s.seed) + " carried " + std::to_string(s.powerup_tick) + " " +
           std::to_string(s.saved_regen_limit) + " " + std::to_string(s.bar_x) + " " + std::to_string(s.bar_y);
}

// Every field away from its start value and from the other fields.
GameSetup distinctive_setup()
{
    GameSetup s;
    s.mode = MODE_TWO_PLAYER;
    const Uint8 speeds[GAME_SPEEDS] = {7, 1, 9, 2, 5, 4};
    std::memcpy(s.speeds, speeds, sizeof speeds);
    s.seed = 0xdeadbeef;
    s.powerup_tick = 37;
    s.saved_regen_limit = -3;
    s.bar_x = 211;
    s.bar_y = 17;
    return s;
}

}  // namespace

TEST_F(ReplayTest, RecordedWrittenAndReadBackPlaysTheSameGame)
{
    for (Uint8 mode : {MODE_NORMAL, MODE_EXTENDED, MODE_TWO_PLAYER}) {
        SCOPED_TRACE(int(mode));
        fresh_run();
        script_play(mode, 600);
        harness::stop_after(1200);
        ASSERT_TRUE(play_recorded_game(fresh_game_setup(mode)));
        harness::stop_after(-1);
        const Replay recorded = last_replay;
        const ReplayEnd ended = game_end(static_cast<int>(recorded.frames.size()));
        EXPECT_EQ(replay_end_text(recorded.end), replay_end_text(ended));
        const std::string text = replay_text(recorded);
        Replay read;
        std::string error;
        ASSERT_TRUE(read_replay_text(text, read, error)) << error;
        EXPECT_EQ(replay_text(read), text);

        // Another game in between leaves other numbers behind, and marks of
        // an evil-ridadiz spell on free entries that no game start wipes.
        fresh_run();
        seed_random_numbers(12345);
        for (Square &sq : ridadiz)
            sq.prior_type = 1;
        harness::stop_after(1200);
        const WatchResult watched = watch_replay(read, WatchStop::ESCAPE, "REPLAY");
        harness::stop_after(-1);
        EXPECT_EQ(int(watched.how), int(Watched::REACHED_END)) << watched.frame << " " << watched.what;
        EXPECT_EQ(replay_end_text(watched.reached), replay_end_text(recorded.end));
        EXPECT_EQ(quit_requested, 0);
    }
}

TEST_F(ReplayTest, AChangedFrameFailsAtThatFrame)
{
    // normal-every-edge: arrow keys with speed Y, the square crossing the
    // screen from frame 122 to 220.
    const std::string text = corpus_text("normal-every-edge");
    ASSERT_FALSE(text.empty());
    struct Case {
        const char *what;
        int frame;
        int word;  // of the frame's line: 2 the controls down, 9 the check
        const char *becomes;
        int fails_at;
    };
    const Case cases[] = {
        {"no control down", 150, 2, "-", 150},
        {"left where right was held", 150, 2, "key-w+key-left", 150},
        {"the state's check", 40, 9, "00000000", 40},
        {"the last frame's check", 531, 9, "00000001", 531},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh_run();
        const std::string changed = with_line(text, line_of_frame(text, c.frame),
                                              [&c](const std::string &l) { return replace_word(l, c.word, c.becomes); });
        ASSERT_NE(changed, text);
        const WatchResult watched = watch_text(changed);
        EXPECT_EQ(int(watched.how), int(Watched::DIFFERS));
        EXPECT_EQ(watched.frame, c.fails_at) << watched.what;
    }

    // A recording cut short, with its end moved to match, ends before the game does.
    fresh_run();
    Replay cut;
    std::string error;
    ASSERT_TRUE(read_replay_text(text, cut, error));
    cut.frames.resize(300);
    cut.end.frame = 300;
    const WatchResult watched = watch_replay(cut, WatchStop::ESCAPE, nullptr);
    EXPECT_EQ(int(watched.how), int(Watched::DIFFERS));
    EXPECT_EQ(watched.frame, 301) << watched.what;
}

TEST_F(ReplayTest, ASetupRoundTripsThroughItsFileAndThroughPlay)
{
    const GameSetup setup = distinctive_setup();
    Replay replay;
    replay.setup = setup;
    FrameInput still{};
    still.event_control = NO_CONTROL;
    replay.frames.push_back({still, PumpRules::GAME, 0});
    replay.end.frame = 1;
    const char *path = save_path(LAST_REPLAY_FILE_NAME);
    ASSERT_TRUE(save_replay(path, replay));
    // The setup's lines as every replay so far has them.
    EXPECT_NE(folder.read("tessel/replays/last.txt")
                  .find("\nmode 2-player\nspeeds 7 1 9 2 5 4\nseed deadbeef\ncarried 37 -3 211 17\n"),
              std::string::npos);
    Replay read;
    std::string error;
    ASSERT_TRUE(load_replay(path, read, error)) << error;
    EXPECT_EQ(setup_text(read.setup), setup_text(setup));

    apply_game_setup(read.setup);
    EXPECT_EQ(setup_text(read_game_setup()), setup_text(setup));
    const Uint64 applied = random_state;
    seed_random_numbers(setup.seed);
    EXPECT_EQ(random_state, applied) << "the random numbers start from the setup's seed";
}

TEST_F(ReplayTest, AWindowClosedInARecordingEndsOnlyTheGameWatched)
{
    struct Case {
        const char *what;
        int pause_at;  // 0: never paused
    };
    for (const Case &c : {Case{"closed in play", 0}, Case{"closed in the pause menu", 20}}) {
        SCOPED_TRACE(c.what);
        fresh_run();
        if (c.pause_at)
            harness::press_key(c.pause_at, SDLK_x);
        harness::at(40, harness::quit_event());
        harness::stop_after(200);
        ASSERT_TRUE(play_recorded_game(fresh_game_setup(MODE_NORMAL)));
        harness::stop_after(-1);
        ASSERT_EQ(quit_requested, 1) << "played, the close ended the program";
        const ReplayFrame &closed = last_replay.frames.back();
        ASSERT_EQ(int(closed.input.event), int(INPUT_CLOSE));
        EXPECT_EQ(closed.rules == PumpRules::MENU, c.pause_at != 0);
        const Replay recorded = last_replay;

        // Watched, it ends the game as it did, and the player's own setup
        // and random numbers are back afterwards.
        fresh_run();
        apply_game_setup(distinctive_setup());
        const GameSetup own = read_game_setup();
        const Uint64 own_random = random_state;
        harness::stop_after(200);
        const WatchResult watched = watch_replay(recorded, WatchStop::ESCAPE, nullptr);
        harness::stop_after(-1);
        EXPECT_EQ(int(watched.how), int(Watched::REACHED_END)) << watched.frame << " " << watched.what;
        EXPECT_EQ(quit_requested, 0);
        EXPECT_EQ(setup_text(read_game_setup()), setup_text(own));
        EXPECT_EQ(random_state, own_random);
    }
}

TEST_F(ReplayTest, WatchingUnwindsPlayAndItsPauseMenuWhereverItEnds)
{
    // normal-pause-resume: its pause menu is open from frame 112 to 134.
    const std::string text = corpus_text("normal-pause-resume");
    ASSERT_FALSE(text.empty());
    Replay whole;
    std::string error;
    ASSERT_TRUE(read_replay_text(text, whole, error)) << error;
    Replay cut = whole;
    cut.frames.resize(120);
    cut.end.frame = 120;
    struct Case {
        const char *what;
        const Replay &replay;
        int at;
        SDL_Event event;  // at frame `at`, when its type is set
        Watched how;
        Uint8 quits;
    };
    const Case cases[] = {
        {"a window closed in play", whole, 60, harness::quit_event(), Watched::CLOSED, 1},
        {"a window closed in the pause menu", whole, 120, harness::quit_event(), Watched::CLOSED, 1},
        {"Escape in the pause menu", whole, 120, harness::key_down(SDLK_ESCAPE), Watched::STOPPED, 0},
        {"the recording ends in the pause menu", cut, 121, SDL_Event{}, Watched::DIFFERS, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh_run();
        if (c.event.type)
            harness::at(c.at, c.event);
        harness::stop_after(400);
        const WatchResult watched = watch_replay(c.replay, WatchStop::ESCAPE, nullptr);
        harness::stop_after(-1);
        EXPECT_EQ(int(watched.how), int(c.how)) << watched.what;
        EXPECT_NEAR(watched.frame, c.at, 1);
        EXPECT_EQ(quit_requested, c.quits);
        EXPECT_FALSE(game_running);
    }
}

TEST(ReplayFile, DamagedTextIsRefusedWithWhereAndWhat)
{
    const std::string good = corpus_text("two-player-draw");
    ASSERT_FALSE(good.empty());
    Replay replay;
    std::string error;
    ASSERT_TRUE(read_replay_text(good, replay, error)) << error;
    const int frame_50 = line_of_frame(good, 50);
    auto line = [&good](int number, std::function<std::string(std::string)> change) {
        return with_line(good, number, std::move(change));
    };
    auto word = [&line](int number, int index, const char *becomes) {
        return line(number, [=](const std::string &l) { return replace_word(l, index, becomes); });
    };
    const std::string frame_50_line = "line " + std::to_string(frame_50) + ": ";
    struct Case {
        const char *what;
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"empty", "", "line 0: empty: no replay"},
        {"an image", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "line 1: not a Tessel replay"},
        {"a newer version", word(1, 2, "3"), "line 1: a replay of version 3, this Tessel plays versions 1 to 2"},
        {"an unknown mode", word(7, 1, "4-player"), "unknown mode \"4-player\""},
        {"a speed too large", word(8, 3, "256"), "speeds are numbers 0 to 255"},
        {"a short seed", word(9, 1, "abc"), "the seed is 8 hexadecimal digits"},
        {"a frame left out", line(frame_50, [](const std::string &) { return "# gone"; }),
         "frame 51 where frame 50 belongs"},
        {"an unknown control", word(frame_50, 2, "key-q"), frame_50_line + "unknown control in \"key-q\""},
        {"an unknown event", word(frame_50, 3, "jump"), frame_50_line + "unknown event \"jump\""},
        {"the pointer off any screen", word(frame_50, 5, "99999,1"), frame_50_line + "the pointer is x,y"},
        {"a check in capitals", word(frame_50, 9, "ABCDEF01"), frame_50_line + "the check is 8 hexadecimal digits"},
        {"a word too many", word(frame_50, 9, "00000000 extra"), frame_50_line + "a frame line has 10 words"},
        {"options in a frame of play", line(frame_50, [](const std::string &l) { return l + "\noptions 1 2 3 4 2 2"; }),
         "options are chosen in a frame of the pause menu"},
        {"cut before its end", good.substr(0, good.find('\n', good.size() / 2) + 1), "the file ends before its end line"},
        {"an end that counts wrong", good.substr(0, good.rfind("end ")) + "end 136 score 0 collected 0 match 4 random 158e5fa431b9ecec\n",
         "the end says frame 136 but there are 137 frames"},
        {"more after the end", good + "1 p - none - 0,0 0,0 - keys 00000000\n", "more after the end line"},
        {"a line too long", line(frame_50, [](const std::string &l) { return l + std::string(600, ' '); }),
         frame_50_line + "line too long"},
        {"a stick push in a frame of play", word(frame_50, 3, "stick-push"),
         frame_50_line + "a stick push is taken by the pause menu (m), not by play"},
        {"a zero byte", line(frame_50, [](const std::string &l) { return replace_word(l, 1, std::string("p\0", 2)); }),
         frame_50_line + "a frame is taken by play (p)"},
        // Ten digits that a 32-bit long would wrap to 1, to 137 and to 0.
        {"a frame number past 32 bits", word(line_of_frame(good, 1), 0, "4294967297"),
         "frames are numbered 1 to " + std::to_string(MAX_REPLAY_FRAMES)},
        {"an end frame past 32 bits",
         good.substr(0, good.rfind("end ")) + "end 4294967433 score 0 collected 0 match 4 random 158e5fa431b9ecec\n",
         "the end's values are numbers"},
        {"a score past 32 bits",
         good.substr(0, good.rfind("end ")) + "end 137 score -4294967296 collected 0 match 4 random 158e5fa431b9ecec\n",
         "the end's values are numbers"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Replay read;
        EXPECT_FALSE(read_replay_text(c.text, read, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(ReplayTest, FilesThatCannotBeReadSaySo)
{
    Replay replay;
    std::string error;
    EXPECT_FALSE(load_replay("tessel/nothing-here.txt", replay, error));
    EXPECT_EQ(error, "no such file");
    EXPECT_FALSE(load_replay("tessel", replay, error));
    EXPECT_EQ(error, "a folder, not a replay");
    folder.write("tessel/large.txt", std::string(33 * 1024 * 1024, '#'));
    EXPECT_FALSE(load_replay("tessel/large.txt", replay, error));
    EXPECT_EQ(error, "too large for a replay");
}

TEST_F(ReplayTest, EveryGameIsKeptAsTheLastAndANewBestBesideIt)
{
    // Every entry beaten by any score: the game goes to the top of its table.
    for (HighscoreEntry &e : highscores_normal)
        e.score = -100000;
    harness::press_key(20, SDLK_ESCAPE);  // the game ends
    harness::press_key(40, SDLK_RETURN);  // name entry: Return stores the name
    harness::press_key(60, SDLK_x);       // the table shown: any key closes it
    ASSERT_TRUE(returns_within([] { play_game(MODE_NORMAL); }, 400));
    const std::string written = replay_text(last_replay);
    EXPECT_EQ(folder.read("tessel/replays/last.txt"), written);
    EXPECT_EQ(folder.read("tessel/replays/best-normal.txt"), written);
    EXPECT_FALSE(folder.exists("tessel/replays/best-extended.txt"));

    // A game that is no new best replaces only the last.
    fresh_run();
    harness::press_key(10, SDLK_ESCAPE);
    harness::press_key(30, SDLK_x);
    ASSERT_TRUE(returns_within([] { play_game(MODE_TWO_PLAYER); }, 400));
    EXPECT_EQ(folder.read("tessel/replays/last.txt"), replay_text(last_replay));
    EXPECT_EQ(folder.read("tessel/replays/best-normal.txt"), written);
}

TEST_F(ReplayTest, AKeyboardGameKeepsTheKeyboardAndHoldsNoStickPush)
{
    // A desktop without a pad: the keyboard from the first frame. Right is
    // held across the game, w with it for a while, and the game ends with
    // Escape while Right is still down.
    harness::set_button_count(0);
    start_with_device_at_hand();
    for (HighscoreEntry &e : highscores_normal)
        e.score = -100000;
    harness::at(3, harness::key_down(SDLK_RIGHT));
    harness::at(10, harness::key_down(SDLK_w));
    harness::at(25, harness::key_up(SDLK_w));
    harness::at(40, harness::key_down(SDLK_ESCAPE));
    harness::at(60, harness::key_up(SDLK_RIGHT));
    // Name entry speaks of keys and types what it says: x is an X here.
    harness::press_key(70, SDLK_x);
    harness::press_key(80, SDLK_RETURN);
    harness::press_key(90, SDLK_q);
    bool keys_named = false;
    harness::on_flip([&keys_named](int frame, SDL_Surface *shown) {
        if (frame == 65)
            keys_named = shows_text(shown, "TYPE YOUR NAME. BACKSPACE DELETES,", font_menu12, 10, 160, TEXT_LEFT);
    });
    ASSERT_TRUE(returns_within([] { play_game(MODE_NORMAL); }, 150));
    harness::on_flip(nullptr);
    harness::set_button_count(19);

    int held_between_events = 0;
    for (const ReplayFrame &f : last_replay.frames) {
        EXPECT_NE(f.input.event, INPUT_STICK_PUSH);
        EXPECT_EQ(f.input.device, DEVICE_KEYBOARD);
        if (f.input.event == INPUT_NONE && (f.input.down & either(KEY_RIGHT)))
            ++held_between_events;
    }
    EXPECT_GE(held_between_events, 30);
    const std::string text = replay_text(last_replay);
    EXPECT_EQ(text.find("stick-push"), std::string::npos);
    EXPECT_EQ(text.find(" pad "), std::string::npos);
    EXPECT_TRUE(keys_named);
    EXPECT_EQ(highscore_name(highscores_normal[0]), "X" + std::string(NAME_LENGTH - 1, ' '));
}

TEST_F(ReplayTest, TheRightButtonOrATouchHeldStillPausesPlay)
{
    // Whether the pause menu took frames of the game, after each way in.
    struct Case { const char *what; std::vector<SDL_Event> at_5; bool pauses; };
    const Case cases[] = {
        {"the right button", {harness::mouse_down(SDL_BUTTON_RIGHT, 160, 120)}, true},
        {"a touch held still", {harness::mouse_down(SDL_BUTTON_LEFT, 160, 120)}, true},
        {"a touch that steers", {harness::mouse_down(SDL_BUTTON_LEFT, 160, 120), harness::mouse_motion(180, 120)},
         false},
        {"the middle button", {harness::mouse_down(SDL_BUTTON_MIDDLE, 160, 120)}, false},
        {"the wheel", {harness::mouse_down(SDL_BUTTON_WHEELUP, 160, 120)}, false},
    };
    for (const Case &c : cases) {
        fresh_run();
        for (const SDL_Event &e : c.at_5)
            harness::at(5, e);
        // Escape leaves the pause menu, if it is open, and then ends the game.
        harness::press_key(5 + LONG_TOUCH_FRAMES + 10, SDLK_ESCAPE);
        harness::press_key(5 + LONG_TOUCH_FRAMES + 20, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within([] { play_recorded_game(fresh_game_setup(MODE_NORMAL)); }, 100)) << c.what;
        bool paused = false;
        for (const ReplayFrame &f : last_replay.frames)
            paused = paused || f.rules == PumpRules::MENU;
        EXPECT_EQ(paused, c.pauses) << c.what;
    }
}

TEST_F(ReplayTest, DemoStartsAfterTwentyQuietSecondsAndAnyInputEndsIt)
{
    // The shipped demo, as a player with no best game yet sees it.
    const std::string settings_before = folder.read("tessel/settings.dat");
    std::vector<int> demo_frames;
    harness::on_flip([&demo_frames](int frame, SDL_Surface *shown) {
        if (shows_text(shown, "DEMO", font_menu21, 0, 4, TEXT_HCENTER))
            demo_frames.push_back(frame);
    });
    const int key_at = DEMO_AFTER_FRAMES + 100;
    harness::press_key(key_at, SDLK_DOWN);
    harness::press_key(key_at + 30, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_title_menu, key_at + 200));
    ASSERT_FALSE(demo_frames.empty());
    EXPECT_GE(demo_frames.front(), DEMO_AFTER_FRAMES);
    EXPECT_LE(demo_frames.front(), DEMO_AFTER_FRAMES + 3);
    EXPECT_LE(demo_frames.back(), key_at + 1);
    EXPECT_GE(demo_frames.back(), key_at - 1);
    // The key that ended it only ended it; Escape then left the title menu.
    EXPECT_EQ(quit_requested, 1);
    EXPECT_FALSE(folder.exists("tessel/replays"));
    EXPECT_FALSE(folder.exists("tessel/scoresn.dat"));
    EXPECT_EQ(folder.read("tessel/settings.dat"), settings_before);
}

TEST_F(ReplayTest, DemoEndsOnEveryPointerMotionOverTheWindow)
{
    // A 1000x720 window: the picture at 3x (the largest 4:3 area, 960x720)
    // with bars of 20 pixels left and right. Each case's events come at
    // frame 20 of the shipped demo's 1418; the demo must end at the first
    // motion, however small and wherever it is.
    SDL_Event enter{};
    enter.type = SDL_ACTIVEEVENT;
    enter.active.gain = 1;
    enter.active.state = SDL_APPMOUSEFOCUS;
    struct Case { const char *what; std::vector<SDL_Event> events; int ends_by; };
    const Case cases[] = {
        {"a move within one picture pixel", {harness::mouse_motion(501, 300)}, 22},
        {"a move over the left bar", {harness::mouse_motion(5, 300)}, 22},
        {"a move over the right bar", {harness::mouse_motion(995, 300)}, 22},
        {"a motion where the pointer already was", {harness::mouse_motion(0, 0)}, 22},
        {"a pointer that comes in from outside", {enter, harness::mouse_motion(999, 719)}, 23},
        {"a pointer that leaves", {harness::mouse_motion(1000, 300)}, 22},
    };
    resize_window(1000, 720);
    for (const Case &c : cases) {
        fresh_run();
        int frames = 0;
        harness::on_flip([&frames](int, SDL_Surface *) { ++frames; });
        for (const SDL_Event &e : c.events)
            harness::at(20, e);
        const bool ended = returns_within(run_demo, 100);
        harness::on_flip(nullptr);
        EXPECT_TRUE(ended) << c.what;
        EXPECT_LE(frames, c.ends_by) << c.what;
    }
    resize_window(SCREEN_WIDTH, SCREEN_HEIGHT);
}

TEST_F(ReplayTest, DemoPlaysTheBestStoredGameBeforeTheShippedOne)
{
    // A short best game (162 frames, quit from the pause menu) against the
    // shipped demo's 1418.
    Replay best;
    std::string error;
    ASSERT_TRUE(read_replay_text(corpus_text("extended-pause-quit"), best, error)) << error;
    int frames = 0;
    harness::on_flip([&frames](int, SDL_Surface *) { ++frames; });

    // A file its table does not hold (a power cut between the two saves, a
    // reset whose removal never reached the card) is no best game.
    ASSERT_TRUE(save_replay(best_replay_file(MODE_EXTENDED), best));
    ASSERT_TRUE(returns_within(run_demo, 2000));
    EXPECT_GE(frames, 1418) << "the shipped demo";

    keep_as_best(MODE_EXTENDED, best);
    frames = 0;
    ASSERT_TRUE(returns_within(run_demo, 2000));
    EXPECT_GE(frames, 162);
    EXPECT_LT(frames, 300);
}

TEST_F(ReplayTest, DemoPassesOverABestGameThatNoLongerPlaysAsRecorded)
{
    // The better best game (600 points) parts from its game at frame 40;
    // the other table's (475 points, 162 frames) plays as recorded.
    const std::string recorded = corpus_text("normal-pause-resume");
    const std::string broken = with_line(recorded, line_of_frame(recorded, 40),
                                         [](const std::string &l) { return replace_word(l, 9, "00000000"); });
    Replay replay;
    std::string error;
    ASSERT_TRUE(read_replay_text(broken, replay, error)) << error;
    keep_as_best(MODE_NORMAL, replay);
    const std::string kept = folder.read("tessel/replays/best-normal.txt");
    ASSERT_TRUE(read_replay_text(corpus_text("extended-pause-quit"), replay, error)) << error;
    keep_as_best(MODE_EXTENDED, replay);

    int frames = 0;
    harness::on_flip([&frames](int, SDL_Surface *) { ++frames; });
    testing::internal::CaptureStderr();
    ASSERT_TRUE(returns_within(run_demo, 2000));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Tessel: the demo stopped at frame 40: the game's state after frame 40 is not the one recorded\n");
    EXPECT_GE(frames, 40 + 162) << "the broken game up to where it parts, then the other one";
    EXPECT_LT(frames, 300) << "and not the shipped demo after it";
    EXPECT_EQ(folder.read("tessel/replays/best-normal.txt"), kept) << "the player's file stays";

    // The next demo passes it over at once; without the other best game the
    // shipped demo follows.
    std::remove(best_replay_file(MODE_EXTENDED));
    frames = 0;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(returns_within(run_demo, 2000));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_GE(frames, 1418);
    EXPECT_LT(frames, 1418 + 40);
}

TEST_F(ReplayTest, ANewBestGameIsKeptOnlyOnceItsTableIsSaved)
{
    for (HighscoreEntry &e : highscores_normal)
        e.score = -100000;
    harness::press_key(20, SDLK_ESCAPE);
    harness::press_key(40, SDLK_RETURN);  // name entry: Return stores the name
    harness::press_key(60, SDLK_x);       // the table shown: any key closes it
    // The last game's rename goes through, the normal table's fails.
    storage_faults::arm(storage_faults::STEP_RENAME, storage_faults::FAIL, 2, 0, ENOSPC);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(returns_within([] { play_game(MODE_NORMAL); }, 400));
    testing::internal::GetCapturedStderr();
    storage_faults::disarm();
    EXPECT_EQ(folder.read("tessel/replays/last.txt"), replay_text(last_replay));
    EXPECT_FALSE(folder.exists("tessel/replays/best-normal.txt"));
}

TEST(CommandLine, ReplayWordsAndTheirMistakes)
{
    struct Case {
        std::vector<const char *> args;
        bool ends_now;
        int status;
        StartWith with;
    };
    const Case cases[] = {
        {{"tessel"}, false, 0, StartWith::GAME},
        {{"tessel", "--replay", "a.txt"}, false, 0, StartWith::WATCH_REPLAY},
        {{"tessel", "--verify-replay", "a.txt"}, false, 0, StartWith::VERIFY_REPLAY},
        {{"tessel", "--replay"}, true, 2, StartWith::GAME},
        {{"tessel", "--verify-replay", ""}, true, 2, StartWith::GAME},
        {{"tessel", "--replay", "a.txt", "b.txt"}, true, 2, StartWith::GAME},
        {{"tessel", "--version"}, true, 0, StartWith::GAME},
        {{"tessel", "a.txt"}, true, 2, StartWith::GAME},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "none");
        std::vector<char *> argv;
        for (const char *a : c.args)
            argv.push_back(const_cast<char *>(a));
        Start start;
        int status = -1;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool ends_now = answer_command_line(static_cast<int>(argv.size()), argv.data(), start, status);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(ends_now, c.ends_now);
        if (ends_now) {
            EXPECT_EQ(status, c.status);
        }
        EXPECT_EQ(int(start.with), int(c.with));
        if (c.with != StartWith::GAME) {
            EXPECT_STREQ(start.replay_file, "a.txt");
        }
    }
}
