// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/input.h"
#include "core/pad_layout.h"
#include "core/random.h"
#include "game/game_loop.h"
#include "game/images.h"
#include "screens/end_of_game.h"
#include "game_support.h"
#include "screens_support.h"
#include "harness/harness.h"

namespace {

class WholeGame : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        seed_random_numbers(42);
    }
    void TearDown() override
    {
        harness::on_flip(nullptr);
        harness::stop_after(-1);
        PlayTest::TearDown();
    }
};

// A square the test puts on the field; unless given a speed it stands still
// until touched.
struct Placed {
    int entry;
    Uint8 type, size;
    int x, y;
    Uint8 direction = DIR_RIGHT;
    int speed = 0;
};

// What the end-of-game screen gets to read, noted at the game's last frame.
struct Ending {
    bool seen = false;
    int frame = 0, score = 0, collected = 0;
    Uint8 result = 0;
};

// Runs run_game. At frame `place_at` the planned squares go on the field;
// every other square that enters is taken away again, so nothing random
// decides the game. `each_frame` sees the others. Play must end within
// `max_frames`; whatever screen follows gets a few frames and is then cut off.
Ending play(const std::vector<Placed> &plan, int max_frames,
            std::function<void(int, SDL_Surface *)> each_frame = nullptr, int place_at = 1)
{
    Ending end;
    std::vector<bool> placed_alive(SQUARE_COUNT, false);
    harness::stop_after(max_frames);
    harness::on_flip([&](int frame, SDL_Surface *presented) {
        if (end.seen)
            return;
        if (!game_running) {
            end = {true, frame, score, ridadiz_collected, match_result};
            harness::stop_after(frame + 60);
            return;
        }
        if (frame == place_at)
            for (const Placed &p : plan) {
                put_square(p.entry, p.type, p.size, p.direction, p.x, p.y, p.speed);
                placed_alive[p.entry] = true;
            }
        // Once freed, a planned entry is the spawner's again, and its
        // newcomers are taken away like all others.
        for (int i = 1; i < SQUARE_COUNT; ++i) {
            placed_alive[i] = placed_alive[i] && ridadiz[i].active;
            if (!placed_alive[i] && frame >= place_at)
                ridadiz[i].active = 0;
        }
        if (each_frame)
            each_frame(frame, presented);
    });
    try {
        run_game();
        run_end_of_game();
    } catch (const harness::FrameLimit &) {
        // Play ended and a following screen ran on; its frames are not ours.
    }
    harness::on_flip(nullptr);
    harness::stop_after(-1);
    return end;
}

// Inside the box of one of the game's players.
bool under_a_player(int x, int y)
{
    const int count = game_mode == MODE_THREE_PLAYER ? 3 : game_mode == MODE_TWO_PLAYER ? 2 : 1;
    for (int n = 1; n <= count; ++n) {
        const Player &p = players[n];
        if (x >= p.x && x < p.x + p.image->w && y >= p.y && y < p.y + p.image->h)
            return true;
    }
    return false;
}

// Grey (160, 160, 160) as the 16-bit screen stores it.
bool is_hud_grey(const harness::Rgb &c)
{
    auto near = [](int v) { return v >= 155 && v <= 180; };
    return near(c.r) && near(c.g) && near(c.b);
}

// Grey pixels in rows y0..y1 across the middle of the screen, outside the players.
int hud_pixels(SDL_Surface *s, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = 100; x <= 220; ++x)
            if (!under_a_player(x, y))
                n += is_hud_grey(harness::pixel(s, x, y));
    return n;
}

// For looking at: build/tests/test-pictures/<name>.bmp.
void save_frame(SDL_Surface *s, const std::string &name)
{
    harness::save_picture(s, name);
}

}  // namespace

TEST_F(WholeGame, NormalGameEndsOnARedSquare)
{
    game_mode = MODE_NORMAL;
    harness::at(0, harness::key_down(SDLK_RIGHT));
    const Ending end = play({{1, TYPE_BLACK, SIZE_SMALL, 180, 114},
                             {2, TYPE_BLACK, SIZE_MEDIUM, 200, 112},
                             {3, TYPE_RED, SIZE_MEDIUM, 240, 112}},
                            300);
    ASSERT_TRUE(end.seen) << "the game did not end";
    EXPECT_EQ(end.score, 25 + 50);
    EXPECT_EQ(end.collected, 2);
    EXPECT_EQ(end.result, 0);
    // The player steps 1 pixel a frame from 152 and touches the red square at
    // x = 224, after 72 steps; the next frame's collisions find it.
    EXPECT_EQ(end.frame, 73);
    EXPECT_EQ(game_running, 0);
    EXPECT_EQ(score, 75) << "left for the end-of-game screen";
    for (int s = 1; s <= 7; ++s)
        EXPECT_EQ(powerups[s].active, 0);
}

TEST_F(WholeGame, ExtendedGameWithGodModeAndBonus)
{
    game_mode = MODE_EXTENDED;
    harness::at(0, harness::key_down(SDLK_RIGHT));
    harness::at(100, harness::key_down(SDLK_ESCAPE));
    bool god_seen = false;
    const Ending end = play({{1, POWERUP_GOD_MODE, SIZE_MEDIUM, 175, 112},
                             {2, TYPE_RED, SIZE_MEDIUM, 200, 112},
                             {3, POWERUP_BONUS, SIZE_MEDIUM, 220, 112},
                             {4, TYPE_BLACK, SIZE_SMALL, 240, 112}},
                            300, [&](int, SDL_Surface *) { god_seen = god_seen || powerups[SLOT_EXTENDED_GOD_MODE].active; });
    ASSERT_TRUE(end.seen);
    EXPECT_TRUE(god_seen);
    EXPECT_EQ(end.score, 1000 + 25) << "the red square was eaten for nothing";
    EXPECT_EQ(end.collected, 1);
    EXPECT_EQ(end.result, 0);
    EXPECT_EQ(end.frame, 101) << "Escape ends the game after its frame";
    for (int s = 1; s <= 7; ++s)
        EXPECT_EQ(powerups[s].active, 0) << "freed when the game ends";
}

TEST_F(WholeGame, TwoPlayerGameEndsWithTheLoser)
{
    game_mode = MODE_TWO_PLAYER;
    harness::at(0, harness::key_down(SDLK_RIGHT));  // player 1 right
    harness::at(0, harness::key_down(SDLK_a));      // player 2 left
    const Ending end = play({{1, TYPE_BLACK, SIZE_SMALL, 100, 112},  // player 1's
                             {2, TYPE_RED, SIZE_SMALL, 200, 112},    // player 2's
                             {3, TYPE_BLACK, SIZE_MEDIUM, 160, 112}}, // fatal to player 2
                            300);
    ASSERT_TRUE(end.seen);
    EXPECT_EQ(end.result, 2);
    EXPECT_EQ(end.collected, 1) << "only player 1's collections count";
    EXPECT_EQ(end.score, 25);
}

TEST_F(WholeGame, CollisionsJudgeThePreviousFramesPicture)
{
    // A red square flies left at 2 pixels a frame onto the still player. It
    // moves to x = 168, touching, in frame 17; the collisions of frame 18,
    // which come before that frame's motion, find it.
    game_mode = MODE_NORMAL;
    const Ending end = play({{1, TYPE_RED, SIZE_MEDIUM, 200, 112, DIR_LEFT, 2}}, 100);
    ASSERT_TRUE(end.seen);
    EXPECT_EQ(end.frame, 18);
}

TEST_F(WholeGame, StartInTheLosingFrameDoesNotTurnTheLossIntoADraw)
{
    // Player 1 meets a red square head on. A first game finds the frame it
    // ends in; the second has START arrive for exactly that frame's input,
    // then the keys that would choose QUIT in a pause menu and B, which
    // leaves the results.
    const std::vector<Placed> plan = {{1, TYPE_RED, SIZE_MEDIUM, 150, 112, DIR_LEFT, 2}};
    game_mode = MODE_TWO_PLAYER;
    const Ending first = play(plan, 200);
    ASSERT_TRUE(first.seen);
    ASSERT_EQ(first.result, 1);

    start_state(MODE_TWO_PLAYER);
    for (Player &p : players)
        p.wins = p.losses = 0;
    harness::reset();
    harness::press_button(first.frame - 1, BUTTON_START);
    harness::press_button(first.frame + 3, BUTTON_UP);
    harness::press_button(first.frame + 13, BUTTON_B);
    const Ending second = play(plan, 200);
    ASSERT_TRUE(second.seen);
    EXPECT_EQ(second.frame, first.frame);
    EXPECT_EQ(match_result, 1) << "still player 1's loss";
    EXPECT_EQ(players[2].wins, 1);
    EXPECT_EQ(players[1].losses, 1);
}

TEST_F(WholeGame, WindowCloseEndsTheGameAndTheProgramAtOnce)
{
    // Closed in play, in the pause menu, or in the options behind it: the
    // game ends in that frame, and no end-of-game face waits for input.
    struct Case { const char *where; std::vector<SDLKey> keys; int end_frame; };
    const Case cases[] = {
        {"play", {}, 6},
        {"pause menu", {SDLK_x}, 6},
        {"options behind the pause menu", {SDLK_x, SDLK_DOWN, SDLK_d}, 6},
    };
    for (const Case &c : cases)
        for (Uint8 mode : {MODE_NORMAL, MODE_TWO_PLAYER}) {
            start_state(mode);
            quit_requested = 0;
            harness::reset();
            int frame = 2;
            for (SDLKey key : c.keys) {
                harness::press_key(frame, key);
                frame += 10;
            }
            harness::at(frame + 3, harness::quit_event());
            const Ending end = play({}, 200);
            ASSERT_TRUE(end.seen) << c.where;
            EXPECT_EQ(end.result, 0) << c.where << ": nobody lost, and no draw was made";
            EXPECT_EQ(quit_requested, 1) << c.where;
            EXPECT_EQ(harness::frames(), end.frame) << c.where << ", mode " << int(mode)
                                                    << ": run_game returned without another frame";
            // Polled in the frame after it came, which the game still completes.
            EXPECT_EQ(end.frame, frame + 4) << c.where;
        }
}

TEST_F(WholeGame, APadPulledOutAndAnotherPluggedInFreezeNothing)
{
    // Player 1 runs right on a pad's d-pad and stick. At frame 20 the pad goes:
    // the desktop library releases what was held and centres the stick, and
    // the joystick reports no buttons from then on. At frame 25 a pad turns
    // up as a second joystick, which play does not listen to. Escape still
    // ends the game.
    game_mode = MODE_NORMAL;
    harness::set_button_count(22);
    harness::set_axis_count(7);
    read_joystick_layout();
    harness::at(2, harness::button_down(PAD_DPAD_RIGHT));
    harness::at(20, harness::button_up(PAD_DPAD_RIGHT));
    harness::at(25, harness::button_down(PAD_DPAD_LEFT, 1));
    harness::at(26, harness::hat_event(SDL_HAT_LEFT, 1));
    harness::at(40, harness::key_down(SDLK_ESCAPE));
    std::vector<int> x(50, -1);
    const Ending end = play({}, 200, [&](int frame, SDL_Surface *) {
        if (frame < 50)
            x[frame] = players[1].x;
        if (frame == 5)
            harness::set_axis(0, 32767);
        if (frame == 20) {
            harness::set_axis(0, 0);
            harness::set_button_count(-1);
            harness::set_axis_count(-1);
        }
    });
    harness::reset();
    read_joystick_layout();
    ASSERT_TRUE(end.seen);
    EXPECT_EQ(end.frame, 41);
    EXPECT_EQ(x[4] - x[3], 1) << "the d-pad moves player 1";
    EXPECT_EQ(x[10] - x[9], 2) << "d-pad and stick together";
    EXPECT_GT(x[20], x[3]);
    EXPECT_EQ(x[39], x[21]) << "nothing held after the pad went, and the second pad is not play's";
}

TEST_F(WholeGame, FrameShowsHudBarsAndSquaresInTheirLayers)
{
    // Player 1 stands still and picks up god mode on the first frame; a red
    // square sits on the bar, away from the player.
    game_mode = MODE_EXTENDED;
    harness::at(30, harness::key_down(SDLK_ESCAPE));
    SDL_Surface *shot = nullptr;
    const Ending end = play({{1, POWERUP_GOD_MODE, SIZE_MEDIUM, 152, 112},
                             {2, TYPE_RED, SIZE_MEDIUM, 140, 90}},
                            100,
                            [&](int frame, SDL_Surface *presented) {
                                if (frame == 20 && !shot)
                                    shot = SDL_ConvertSurface(presented, presented->format, SDL_SWSURFACE);
                            });
    ASSERT_TRUE(end.seen);
    ASSERT_NE(shot, nullptr);
    save_frame(shot, "tessel-extended-frame");
    // The bar frame at (109, 100), god mode's fill from row 4 beneath it.
    EXPECT_TRUE(harness::pixel(shot, 109, 100) == harness::pixel(bars, 0, 0));
    EXPECT_TRUE(harness::pixel(shot, 200, 101) == harness::pixel(bars, 0, 4));
    // The red square covers the bar where they overlap.
    EXPECT_TRUE(harness::pixel(shot, 145, 100) == harness::pixel(square_medium_red, 5, 10));
    // Grey texts at the centre, under the player, all three lines.
    EXPECT_GT(hud_pixels(shot, 100, 134), 40);
    EXPECT_GT(hud_pixels(shot, 135, 146), 15);
    SDL_FreeSurface(shot);
}

TEST_F(WholeGame, HudTextsPerMode)
{
    // The frame's middle must match the texts drawn alone on white, wherever
    // the player does not cover them.
    struct Case { Uint8 mode; std::vector<Placed> plan; std::vector<std::string> lines; };
    const Case cases[] = {
        {MODE_NORMAL, {}, {"Ridadiz: 0", "Score: 0"}},
        {MODE_EXTENDED, {}, {"Ridadiz: 0", "Score: 0", "Level: 1"}},
        {MODE_NORMAL, {{1, CIRCLE_LOSE_POINTS, SIZE_SMALL, 152, 112}}, {"Ridadiz: 0", "Score: -1000"}},
        {MODE_TWO_PLAYER, {}, {}},
        {MODE_THREE_PLAYER, {}, {}},
    };
    SDL_Surface *expected = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    for (const Case &c : cases) {
        harness::reset();
        game_mode = c.mode;
        harness::at(5, harness::key_down(SDLK_ESCAPE));
        SDL_Surface *shot = nullptr;
        play(c.plan, 50, [&](int frame, SDL_Surface *presented) {
            if (frame == 4)
                shot = SDL_ConvertSurface(presented, presented->format, SDL_SWSURFACE);
        });
        ASSERT_NE(shot, nullptr);
        save_frame(shot, "tessel-hud-mode" + std::to_string(c.mode));

        SDL_FillRect(expected, nullptr, SDL_MapRGB(expected->format, 255, 255, 255));
        for (size_t n = 0; n < c.lines.size(); ++n)
            draw_text(expected, c.lines[n].c_str(), font_arial12, 0, 10 * int(n), 160, 160, 160, TEXT_CENTER);
        int differing = 0;
        for (int y = 90; y < 160; ++y)
            for (int x = 60; x < 260; ++x)
                if (!under_a_player(x, y))
                    differing += !(harness::pixel(shot, x, y) == harness::pixel(expected, x, y));
        EXPECT_EQ(differing, 0) << "mode " << int(c.mode) << " lines " << c.lines.size();
        SDL_FreeSurface(shot);
    }
    SDL_FreeSurface(expected);
}

TEST_F(WholeGame, ThePressThatLeavesThePauseMenuDoesNotReachPlay)
{
    // START pauses at frame 2; at frame 10 a key leaves the pause menu and is
    // held for three frames (a tenth of a second), as a player's press is.
    // Play then goes on until Escape at frame 40 ends it, on every way out.
    // The speed keys d and s are held too: released later, they must not
    // have been read as held in between either, which the square's place
    // shows (it stands still without an arrow).
    struct Case { const char *way; SDLKey key; };
    const Case cases[] = {
        {"Escape", SDLK_ESCAPE},
        {"X (key s)", SDLK_s},
        {"RESUME with d", SDLK_d},
        {"RESUME with the keypad's Enter", SDLK_KP_ENTER},
    };
    for (const Case &c : cases) {
        start_state(MODE_NORMAL);
        harness::reset();
        harness::press_key(2, SDLK_x);
        harness::at(10, harness::key_down(c.key));
        harness::at(13, harness::key_up(c.key));
        harness::at(40, harness::key_down(SDLK_ESCAPE));
        bool paused = false;
        const Ending end = play({}, 200, [&](int frame, SDL_Surface *s) {
            // The pause menu's RESUME row, in the frames it is open.
            if (frame > 3 && frame < 10)
                paused = paused || shows_text(s, "RESUME", font_menu21, 30, 100, TEXT_LEFT);
        });
        ASSERT_TRUE(end.seen) << c.way;
        EXPECT_TRUE(paused) << c.way;
        EXPECT_EQ(end.frame, 41) << c.way << ": play went on until its own Escape";
        EXPECT_EQ(end.result, 0) << c.way;
    }
}

TEST_F(WholeGame, AClickOrTapOnResumeIsNoSteeringMove)
{
    // The square stands at its start; the player pauses, moves the pointer
    // over the rows (the cursor follows it) and resumes by clicking RESUME,
    // or with B after pointing at it. The square resumes where it was, and
    // follows the pointer again only once it moves in play.
    struct Case { const char *way; bool click; };
    for (const Case &c : {Case{"a click on RESUME", true}, Case{"d with the pointer on RESUME", false}}) {
        start_state(MODE_NORMAL);
        harness::reset();
        const int start_x = players[1].x, start_y = players[1].y;
        harness::press_key(2, SDLK_x);
        harness::at(6, harness::mouse_motion(60, 135));  // over OPTIONS
        if (c.click) {
            harness::tap(10, 40, 108);
        } else {
            harness::at(10, harness::mouse_motion(40, 108));
            harness::press_key(12, SDLK_d);
        }
        harness::at(30, harness::mouse_motion(250, 30));
        harness::at(40, harness::key_down(SDLK_ESCAPE));
        std::vector<std::pair<int, int>> at(45, {-1, -1});
        const Ending end = play({}, 200, [&](int frame, SDL_Surface *) {
            if (frame < 45)
                at[frame] = {players[1].x, players[1].y};
        });
        ASSERT_TRUE(end.seen) << c.way;
        EXPECT_EQ(end.frame, 41) << c.way;
        EXPECT_EQ(at[25], std::make_pair(start_x, start_y)) << c.way << ": back in play, where it was";
        EXPECT_EQ(at[35], std::make_pair(250, 30)) << c.way << ": the pointer moved in play steers";
    }
}
