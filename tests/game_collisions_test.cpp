// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/app.h"
#include "core/assets.h"
#include "core/collide.h"
#include "core/random.h"
#include "core/sound.h"
#include "game/collisions.h"
#include "game/motion.h"
#include "game/spawn.h"
#include "game_support.h"
#include "store/settings.h"

namespace {

// Puts squares on or beside the players, calls resolve_collisions, and reads what it leaves in the
// globals: score, count, result, running flag, square entries and the samples on the mixer.
// Table-driven tests call start_state for each case, because those globals outlast it, and make
// their own changes to power-ups, settings or positions afterwards. The last test takes its
// squares from spawn_square instead and follows one over two frames, since a square cannot touch
// anyone in the frame it enters.
class Collisions : public PlayTest {};

}  // namespace

TEST_F(Collisions, EdgesCountAsTouching)
{
    // Player 1 is a 16-pixel square at (152, 112); the square is 12 pixels.
    struct Case { int x, y; bool touches; };
    // The player covers x 152 to 167 and y 112 to 127. A square at x = 168 starts exactly where
    // the player ends, and one at x = 140 ends at 140 + 12 = 152; both still touch, while one
    // pixel further out misses.
    const Case cases[] = {
        {168, 112, true}, {169, 112, false},  // right edge, and a gap of one
        {140, 112, true}, {139, 112, false},  // left
        {152, 100, true}, {152, 99, false},   // above
        {152, 128, true}, {152, 129, false},  // below
        {168, 128, true}, {169, 129, false},  // corner
        {154, 114, true},                      // inside
    };
    for (const Case &c : cases) {
        start_state(MODE_NORMAL);
        put_square(1, TYPE_BLACK, SIZE_SMALL, DIR_RIGHT, c.x, c.y);
        resolve_collisions();
        EXPECT_EQ(ridadiz_collected, c.touches ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(ridadiz[1].active, c.touches ? 0 : 1) << c.x << "," << c.y;
    }
}

TEST_F(Collisions, BlackSquaresScoreBySize)
{
    for (Uint8 mode : {MODE_NORMAL, MODE_EXTENDED, MODE_TWO_PLAYER, MODE_THREE_PLAYER}) {
        start_state(mode);
        // Player 1 does not start at the same x in every mode, so the squares are placed relative
        // to it.
        const int x = players[1].x, y = players[1].y;
        put_square(1, TYPE_BLACK, SIZE_SMALL, DIR_RIGHT, x, y);
        put_square(2, TYPE_BLACK, SIZE_MEDIUM, DIR_LEFT, x + 2, y);
        put_square(3, TYPE_BLACK, SIZE_MEDIUM, DIR_UP, x, y + 3);
        put_square(4, TYPE_BLACK, SIZE_SMALL, DIR_UP, x + 100, y);  // far away
        resolve_collisions();
        // A small square is worth 25 and a medium one 50, and all three touching squares count
        // within a single call.
        EXPECT_EQ(score, 25 + 50 + 50) << "mode " << int(mode);
        EXPECT_EQ(ridadiz_collected, 3) << "mode " << int(mode);
        EXPECT_EQ(ridadiz[4].active, 1);
        EXPECT_EQ(game_running, 1);
    }
}

TEST_F(Collisions, FatalAndHarmlessTouchesPerModeAndPlayer)
{
    // A square of `type` on `player`: does the game go on, what is the
    // result, and is the square gone afterwards?
    struct Case { Uint8 mode; int player; Uint8 type; int god_slot; bool running; int result; bool freed; };
    // A type's meaning depends on the player: red ends a two-player game for player 1 but is
    // harmless to player 2, for whom black is fatal. The result is the loser's number in
    // multiplayer and stays 0 in single-player games.
    const Case cases[] = {
        {MODE_NORMAL, 1, TYPE_RED, 0, false, 0, false},
        {MODE_NORMAL, 1, TYPE_RED, SLOT_NORMAL_GOD_MODE, true, 0, false},  // flies on
        {MODE_NORMAL, 1, TYPE_RED, SLOT_SPEED_UP, false, 0, false},
        {MODE_EXTENDED, 1, TYPE_RED, 0, false, 0, false},
        {MODE_EXTENDED, 1, TYPE_RED, SLOT_EXTENDED_GOD_MODE, true, 0, true},  // eaten
        {MODE_EXTENDED, 1, TYPE_RED, SLOT_BLACKOUT, false, 0, false},  // slot 4 is no god mode here
        {MODE_TWO_PLAYER, 1, TYPE_RED, 0, false, 1, false},
        {MODE_TWO_PLAYER, 2, TYPE_BLACK, 0, false, 2, false},
        {MODE_TWO_PLAYER, 2, TYPE_RED, 0, true, 0, true},
        {MODE_THREE_PLAYER, 1, TYPE_GREEN, 0, false, 1, false},
        {MODE_THREE_PLAYER, 2, TYPE_GREEN, 0, false, 2, false},
        {MODE_THREE_PLAYER, 2, TYPE_RED, 0, true, 0, true},
        {MODE_THREE_PLAYER, 3, TYPE_BLACK, 0, false, 3, false},
        {MODE_THREE_PLAYER, 3, TYPE_RED, 0, false, 3, false},
        {MODE_THREE_PLAYER, 3, TYPE_GREEN, 0, true, 0, true},
    };
    for (const Case &c : cases) {
        start_state(c.mode);
        if (c.god_slot)
            powerups[c.god_slot].active = 1;
        const Player &p = players[c.player];
        put_square(1, c.type, SIZE_MEDIUM, DIR_RIGHT, p.x + 4, p.y + 4);
        resolve_collisions();
        const std::string what = "mode " + std::to_string(c.mode) + " player " + std::to_string(c.player) +
                                 " type " + std::to_string(c.type) + " slot " + std::to_string(c.god_slot);
        EXPECT_EQ(game_running, c.running ? 1 : 0) << what;
        EXPECT_EQ(match_result, c.result) << what;
        EXPECT_EQ(ridadiz[1].active, c.freed ? 0 : 1) << what;
        // Freed is not the same as collected: red on player 2 vanishes without adding to the score
        // or the count.
        EXPECT_EQ(score, 0) << what;
        EXPECT_EQ(ridadiz_collected, 0) << what;
    }
}

TEST_F(Collisions, SeveralLosersInOneFrameNameTheHighestPlayer)
{
    struct Case { Uint8 mode; int losers[3]; int result; };
    const Case cases[] = {
        {MODE_TWO_PLAYER, {1, 2, 0}, 2},
        {MODE_THREE_PLAYER, {1, 3, 0}, 3},
        {MODE_THREE_PLAYER, {1, 2, 0}, 2},
        {MODE_THREE_PLAYER, {1, 2, 3}, 3},
    };
    // A square that is fatal to each player.
    const Uint8 fatal[] = {0, TYPE_RED, TYPE_BLACK, TYPE_RED};
    for (const Case &c : cases) {
        start_state(c.mode);
        // Squares fill the entries from 1 without gaps, and a 0 in losers is skipped. For {1, 3,
        // 0}, entry 1 is red on player 1 and entry 2 is red on player 3, so the result must be 3.
        int entry = 1;
        for (int player : c.losers)
            if (player)
                put_square(entry++, fatal[player], SIZE_SMALL, DIR_DOWN, players[player].x, players[player].y);
        resolve_collisions();
        EXPECT_EQ(game_running, 0);
        EXPECT_EQ(match_result, c.result) << "mode " << int(c.mode);
    }
}

TEST_F(Collisions, ClickAndGameOverSpeechFollowTheSwitches)
{
    ASSERT_TRUE(audio_open) << "the sounds are observed on the mixer";
    // The expected samples are held as addresses, so the globals are read at the comparison and
    // not when the table is built.
    struct Case { Uint8 sfx, speech; Uint8 type; Mix_Chunk **on_sfx, **on_speech; };
    Mix_Chunk *marker = sound_marker();
    const Case cases[] = {
        {1, 1, TYPE_BLACK, &sfx_click, &marker},
        {0, 1, TYPE_BLACK, &marker, &marker},
        {1, 1, TYPE_RED, &marker, &speech_gameover},
        {1, 0, TYPE_RED, &marker, &marker},  // the game ends silently
    };
    for (const Case &c : cases) {
        start_state(MODE_NORMAL);
        settings.sfx_enabled = c.sfx;
        settings.speech_enabled = c.speech;
        // The marker goes on the channels before the touch; finding it there afterwards means that
        // nothing was played on that channel.
        mark_sound_channels();
        put_square(1, c.type, SIZE_SMALL, DIR_DOWN, players[1].x, players[1].y);
        resolve_collisions();
        EXPECT_EQ(last_sample(CHANNEL_SFX), *c.on_sfx) << int(c.sfx) << int(c.speech) << int(c.type);
        EXPECT_EQ(last_sample(CHANNEL_SPEECH), *c.on_speech) << int(c.sfx) << int(c.speech) << int(c.type);
    }
}

TEST_F(Collisions, InactiveAndOutOfLimitSquaresAreIgnored)
{
    const int x = players[1].x, y = players[1].y;
    put_square(1, TYPE_RED, SIZE_SMALL, DIR_DOWN, x, y).active = 0;
    put_square(6, TYPE_RED, SIZE_SMALL, DIR_DOWN, x, y);
    // Entries above regen_limit are out of play, so 5 shuts out entry 6 although it is active.
    regen_limit = 5;
    resolve_collisions();
    EXPECT_EQ(game_running, 1);
}

TEST_F(Collisions, ASquareNeverDrawnCannotTouchAPlayerAtTheEdge)
{
    // A player pressed against the left or the top edge, and the squares that
    // spawn touching it from outside: harmless in their spawning frame, met
    // in the next one (they have moved in by then and still touch).
    struct Case { int x, y; Uint8 direction; };
    const Case cases[] = {{0, 100, DIR_RIGHT}, {100, 0, DIR_DOWN}};
    for (const Case &c : cases) {
        int red = 0, black = 0;
        for (int attempt = 0; attempt < 100000 && (red < 20 || black < 20); ++attempt) {
            start_state(MODE_TWO_PLAYER);
            // Seeding after start_state lets the attempt number alone decide what spawn_square
            // draws, so a seed named in a failure can be replayed.
            seed_random_numbers(attempt);
            players[1].x = c.x;
            players[1].y = c.y;
            players[2].x = players[2].y = 200;  // far from both edges
            spawn_square();
            // A reference, so the later checks on s.active see what the calls did to entry 1.
            const Square &s = ridadiz[1];
            if (!s.active || s.direction != c.direction ||
                !boxes_touch(s.image, s.x, s.y, players[1].image, players[1].x, players[1].y))
                continue;
            const Uint8 type = s.type;
            (type == TYPE_RED ? red : black)++;
            SCOPED_TRACE(testing::Message() << "seed " << attempt << " type " << int(type));
            resolve_collisions();
            EXPECT_EQ(game_running, 1);
            EXPECT_EQ(ridadiz_collected, 0);
            ASSERT_EQ(s.active, 1);

            // The next frame, with nothing new entering.
            move_ridadiz();
            // With the limit at 1 and entry 1 taken, spawn_square has no entry to fill. It still
            // has to run, because entering_square must be back at 0 for the square to count as one
            // already on screen.
            regen_limit = 1;
            spawn_square();
            ASSERT_EQ(entering_square, 0);
            resolve_collisions();
            if (type == TYPE_RED) {
                EXPECT_EQ(game_running, 0) << "a square on screen still kills";
                EXPECT_EQ(match_result, 1);
            } else {
                EXPECT_EQ(ridadiz_collected, 1) << "a square on screen is still collected";
                EXPECT_EQ(s.active, 0);
            }
        }
        // Attempts without a touching square are skipped, so without these counts the test could
        // pass having checked nothing.
        EXPECT_GE(red, 20) << "direction " << int(c.direction);
        EXPECT_GE(black, 20) << "direction " << int(c.direction);
    }
}
