// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <string>

#include "core/app.h"
#include "core/assets.h"
#include "core/sound.h"
#include "game/collisions.h"
#include "game/powerups.h"
#include "game/spawn.h"
#include "game_support.h"
#include "harness/harness.h"
#include "store/settings.h"

namespace {

// Drives power-ups through their whole life: a pick-up goes through resolve_collisions, or
// activate_powerup starts a slot directly, and update_powerups then runs once per frame to count
// the slot down, undo its effect at the end and draw timer bars and sixth-sense lines. Effects
// land in shared globals such as ridadiz, players, score and regen_limit, which the tests read
// back. Speech is observed as the last sample on its mixer channel, and drawing as pixels on a
// screen whitened just before a single update.
class Powerups : public PlayTest {};

// Player 1 touches a power-up of `type` placed on it.
void pick_up(Uint8 type)
{
    // Entry 1 is overwritten, so a test must keep its own squares in other entries. The shared
    // corner guarantees an overlap with the player at any size.
    put_square(1, type, SIZE_MEDIUM, DIR_RIGHT, players[1].x, players[1].y);
    resolve_collisions();
}

// Frames of update_powerups until `slot` ends; -1 if it outlasts `limit`.
int frames_until_over(int slot, int limit = 1000)
{
    // The update comes before the check, so the frame that ends the slot is counted. A slot
    // already over when this is called gives 1, not 0.
    for (int f = 1; f <= limit; ++f) {
        update_powerups();
        if (!powerups[slot].active)
            return f;
    }
    return -1;
}

void clear_screen()
{
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
}

const harness::Rgb WHITE = {255, 255, 255};

}  // namespace

TEST_F(Powerups, EachPickupItsEffectSpeechAndEnding)
{
    // Square 2 flies far away at speed 4 and square 3 is free with speed 4:
    // immediate effects reach both. `during` is their speed while it lasts
    // (0: untouched), `lasts` the frames until the slot ends (0: no slot).
    struct Case { Uint8 mode, type; int slot, counter, points, size; Mix_Chunk **speech; int during, lasts; };
    // A counter loses 2 on every sixth update: 100 takes 50 steps, hence 300 frames, and the
    // square drop's 30 takes 15 steps, hence 90. The three speed effects set a fixed speed, 3 or
    // 1, in place of the square's own; rows with slot 0 act once and leave nothing to count down.
    const Case cases[] = {
        {MODE_NORMAL, CIRCLE_SPEED_UP, SLOT_SPEED_UP, 100, 0, 2, &speech_speedup, 3, 300},
        {MODE_NORMAL, CIRCLE_LOSE_POINTS, 0, 0, -1000, 2, &speech_loosepoints, 0, 0},
        {MODE_NORMAL, CIRCLE_GROW, 0, 0, 0, 3, &speech_grow, 0, 0},
        {MODE_NORMAL, CIRCLE_EVIL_RIDADIZ, SLOT_EVIL_RIDADIZ, 100, 0, 2, &speech_evilridadiz, 0, 300},
        {MODE_NORMAL, CIRCLE_BONUS, 0, 0, 1000, 2, &speech_bonus, 0, 0},
        {MODE_NORMAL, CIRCLE_SLOW_DOWN, SLOT_SLOW_DOWN, 100, 0, 2, &speech_speeddown, 1, 300},
        {MODE_NORMAL, CIRCLE_GOD_MODE, SLOT_NORMAL_GOD_MODE, 100, 0, 2, &speech_godmode, 0, 300},
        {MODE_NORMAL, CIRCLE_SHRINK, 0, 0, 0, 1, &speech_shrink, 0, 0},
        {MODE_EXTENDED, POWERUP_GROW, 0, 0, 0, 3, &speech_grow, 0, 0},
        {MODE_EXTENDED, POWERUP_SHRINK, 0, 0, 0, 1, &speech_shrink, 0, 0},
        {MODE_EXTENDED, POWERUP_BONUS, 0, 0, 1000, 2, &speech_bonus, 0, 0},
        {MODE_EXTENDED, POWERUP_LOSE_POINTS, 0, 0, -1000, 2, &speech_loosepoints, 0, 0},
        {MODE_EXTENDED, POWERUP_GOD_MODE, SLOT_EXTENDED_GOD_MODE, 100, 0, 2, &speech_godmode, 0, 300},
        {MODE_EXTENDED, POWERUP_BULLET_TIME, SLOT_BULLET_TIME, 100, 0, 2, &speech_bullettime, 1, 300},
        {MODE_EXTENDED, POWERUP_SIXTH_SENSE, SLOT_SIXTH_SENSE, 100, 0, 2, &speech_sixthsense, 0, 300},
        {MODE_EXTENDED, POWERUP_BLACKOUT, SLOT_BLACKOUT, 100, 0, 2, &speech_blackout, 0, 300},
        {MODE_EXTENDED, POWERUP_SQUARE_DROP, SLOT_SQUARE_DROP, 30, 0, 2, &speech_squaredrop, 0, 90},
        {MODE_EXTENDED, POWERUP_MAGNET, SLOT_MAGNET, 100, 0, 2, &speech_magnet, 0, 300},
    };
    ASSERT_TRUE(audio_open) << "the speech is observed on the mixer";
    for (const Case &c : cases) {
        const std::string what = "mode " + std::to_string(c.mode) + " type " + std::to_string(c.type);
        start_state(c.mode);
        // Puts a marker on the channels, so a sample left by an earlier case cannot pass for this
        // one's speech.
        mark_sound_channels();
        put_square(2, TYPE_RED, SIZE_SMALL, DIR_DOWN, 10, 10, 4);
        put_square(3, TYPE_RED, SIZE_SMALL, DIR_DOWN, 10, 10, 4).active = 0;
        pick_up(c.type);

        // Testing active alone would not do: the square drop can refill the freed entry 1 at once
        // with a black square, so the type is compared as well.
        EXPECT_FALSE(ridadiz[1].active && ridadiz[1].type == c.type) << what << ": taken off the field";
        EXPECT_EQ(game_running, 1) << what;
        EXPECT_EQ(score, c.points) << what;
        EXPECT_EQ(ridadiz_collected, 0) << what;
        EXPECT_EQ(players[1].size, c.size) << what;
        EXPECT_EQ(players[1].image->w, c.size == 1 ? 12 : c.size == 2 ? 16 : 24) << what;
        // Growth is not centred on the player: at 152 a width of 16 ends at 167, one of 24 at 175.
        EXPECT_EQ(players[1].x, 152) << what << ": the corner stays put";
        EXPECT_EQ(last_sample(CHANNEL_SPEECH), *c.speech) << what;
        for (int slot = 1; slot <= 6; ++slot)
            EXPECT_EQ(powerups[slot].active, slot == c.slot ? 1 : 0) << what << " slot " << slot;
        if (c.slot) {
            EXPECT_EQ(powerups[c.slot].counter, c.counter) << what;
        }
        // The square drop fills the free entry 3 with a falling square.
        const bool drop = c.type == POWERUP_SQUARE_DROP;
        EXPECT_EQ(ridadiz[3].active, drop ? 1 : 0) << what;
        for (int i : {2, 3}) {
            if (i == 2 || !drop) {
                EXPECT_EQ(ridadiz[i].speed, c.during ? c.during : 4) << what << " entry " << i;
            }
        }

        if (!c.slot)
            continue;
        EXPECT_EQ(frames_until_over(c.slot), c.lasts) << what;
        EXPECT_EQ(ridadiz[2].speed, 4) << what << " after the end";
        if (!drop) {
            EXPECT_EQ(ridadiz[3].speed, 4) << what << " after the end";
        }
        EXPECT_EQ(regen_limit, 5) << what;
    }
}

TEST_F(Powerups, SizeStopsAtItsEndsButSpeechStillPlays)
{
    struct Case { Uint8 mode, type; Uint8 from, to; Mix_Chunk **speech; };
    const Case cases[] = {
        {MODE_NORMAL, CIRCLE_GROW, SIZE_SMALL, SIZE_MEDIUM, &speech_grow},
        {MODE_NORMAL, CIRCLE_GROW, SIZE_LARGE, SIZE_LARGE, &speech_grow},
        {MODE_NORMAL, CIRCLE_SHRINK, SIZE_LARGE, SIZE_MEDIUM, &speech_shrink},
        {MODE_NORMAL, CIRCLE_SHRINK, SIZE_SMALL, SIZE_SMALL, &speech_shrink},
        {MODE_EXTENDED, POWERUP_GROW, SIZE_LARGE, SIZE_LARGE, &speech_grow},
        {MODE_EXTENDED, POWERUP_SHRINK, SIZE_SMALL, SIZE_SMALL, &speech_shrink},
    };
    SDL_Surface *const images[] = {nullptr, player1_small, player1_medium, player1_large};
    ASSERT_TRUE(audio_open) << "the speech is observed on the mixer";
    for (const Case &c : cases) {
        start_state(c.mode);
        // Size and image are separate fields and must be set as a pair. At an end of the range the
        // size does not change, so a mismatched image set here could survive to the check.
        players[1].size = c.from;
        players[1].image = images[c.from];
        mark_sound_channels();
        pick_up(c.type);
        EXPECT_EQ(players[1].size, c.to) << int(c.type) << " from " << int(c.from);
        EXPECT_EQ(players[1].image, images[c.to]);
        EXPECT_EQ(last_sample(CHANNEL_SPEECH), *c.speech);
    }
}

TEST_F(Powerups, PickupSpeechFollowsOnlyTheSpeechSwitch)
{
    // A pick-up never clicks; its speech needs the speech switch alone.
    struct Case { Uint8 sfx, speech; bool spoken; };
    const Case cases[] = {{0, 1, true}, {1, 0, false}, {0, 0, false}};
    ASSERT_TRUE(audio_open) << "the sounds are observed on the mixer";
    for (const Case &c : cases) {
        start_state(MODE_NORMAL);
        settings.sfx_enabled = c.sfx;
        settings.speech_enabled = c.speech;
        mark_sound_channels();
        pick_up(CIRCLE_BONUS);
        EXPECT_EQ(score, 1000);
        EXPECT_EQ(last_sample(CHANNEL_SPEECH), c.spoken ? speech_bonus : sound_marker())
            << "sfx " << int(c.sfx) << " speech " << int(c.speech);
        EXPECT_EQ(last_sample(CHANNEL_SFX), sound_marker());
    }
}

TEST_F(Powerups, OverlappingSpeedPowerupsShareOneSavedSpeed)
{
    // The second saves the speed the first has set, so whichever ends first
    // restores that, and the original speed is lost.
    struct Case { Uint8 mode; int first, second; int while_both, after_all; };
    // Speed-up then slow-down on a square of speed 5: the first saves 5 and sets 3, the second
    // saves 3 and sets 1. Speed-up ends first and restores 3, and slow-down restores 3 again.
    // Starting the same slot twice loses the 5 in the same way.
    const Case cases[] = {
        {MODE_NORMAL, SLOT_SPEED_UP, SLOT_SPEED_UP, 3, 3},
        {MODE_NORMAL, SLOT_SLOW_DOWN, SLOT_SLOW_DOWN, 1, 1},
        {MODE_EXTENDED, SLOT_BULLET_TIME, SLOT_BULLET_TIME, 1, 1},
        {MODE_NORMAL, SLOT_SPEED_UP, SLOT_SLOW_DOWN, 1, 3},
        {MODE_NORMAL, SLOT_SLOW_DOWN, SLOT_SPEED_UP, 3, 1},
    };
    for (const Case &c : cases) {
        start_state(c.mode);
        const Square &s = put_square(2, TYPE_RED, SIZE_SMALL, DIR_DOWN, 10, 10, 5);
        activate_powerup(c.first);
        // 30 updates take the first counter from 100 to 90, so the two overlap. The 400 below
        // outlast the 300 that the second needs.
        for (int f = 0; f < 30; ++f)
            update_powerups();
        activate_powerup(c.second);
        EXPECT_EQ(s.speed, c.while_both);
        for (int f = 0; f < 400; ++f)
            update_powerups();
        EXPECT_EQ(powerups[c.first].active + powerups[c.second].active, 0);
        EXPECT_EQ(s.speed, c.after_all) << c.first << " then " << c.second;
    }
}

TEST_F(Powerups, NewcomerDuringSpeedUpKeepsItsOwnSpeedAfterwards)
{
    speed_level = 7;
    const Square &old = put_square(1, TYPE_RED, SIZE_SMALL, DIR_DOWN, 10, 10, 5);
    activate_powerup(SLOT_SPEED_UP);
    for (int i = 0; i < 2000 && !ridadiz[2].active; ++i)
        spawn_square();
    ASSERT_EQ(ridadiz[2].active, 1);
    const int entry_speed = ridadiz[2].speed;
    // The speed is set, not added to: a square faster than 3 becomes slower.
    EXPECT_EQ(old.speed, 3);
    frames_until_over(SLOT_SPEED_UP);
    EXPECT_EQ(old.speed, 5);
    // Ending the speed-up writes saved speeds back, so the newcomer's must match its entry speed
    // and not that of an earlier square in the same entry.
    EXPECT_EQ(ridadiz[2].speed, entry_speed);
}

TEST_F(Powerups, SquareDropFillsFreeEntriesAndASecondOneRefills)
{
    start_state(MODE_EXTENDED);
    ridadiz_collected = 12;
    regen_limit = 9;
    // A copy, not a reference: compared with the live entry later, a reference would always match
    // itself.
    const Square busy = put_square(2, TYPE_RED, SIZE_MEDIUM, DIR_LEFT, 200, 30, 3);
    activate_powerup(SLOT_SQUARE_DROP);
    EXPECT_EQ(regen_limit, 24);
    EXPECT_EQ(saved_regen_limit, 9);
    for (int i = 1; i <= 24; ++i) {
        const Square &s = ridadiz[i];
        EXPECT_EQ(s.active, 1) << i;
        if (i == 2) {
            EXPECT_EQ(s.type, TYPE_RED) << "busy entries are left alone";
            EXPECT_EQ(s.x, busy.x);
            continue;
        }
        EXPECT_EQ(s.type, TYPE_BLACK) << i;
        EXPECT_EQ(s.size, SIZE_SMALL) << i;
        EXPECT_EQ(s.image, square_small_black) << i;
        EXPECT_EQ(s.direction, DIR_DOWN) << i;
        EXPECT_EQ(s.speed, 2) << i;
        // With a height of 12, y from -31 to -13 puts the bottom edge at -19 to -1, so every new
        // square starts wholly out of sight.
        EXPECT_TRUE(s.y >= -19 - 12 && s.y <= -1 - 12) << i << ": staggered above the top, " << s.y;
        EXPECT_TRUE(s.x >= 1 && s.x <= SCREEN_WIDTH - 13) << i << ": " << s.x;
    }
    EXPECT_EQ(ridadiz[25].active, 0);

    // Half-way, some are collected; a second drop raises nothing but refills.
    for (int f = 0; f < 45; ++f)
        update_powerups();
    // 45 updates hold 7 full steps of 6, each taking 2: 30 - 14 = 16.
    EXPECT_EQ(powerups[SLOT_SQUARE_DROP].counter, 16);
    ridadiz[5].active = 0;
    ridadiz[24].active = 0;
    activate_powerup(SLOT_SQUARE_DROP);
    EXPECT_EQ(regen_limit, 24);
    // The saved limit must survive a second drop. Had it been replaced by the raised 24, the end
    // would restore 24 and the field would stay crowded.
    EXPECT_EQ(saved_regen_limit, 9);
    EXPECT_EQ(powerups[SLOT_SQUARE_DROP].counter, 30);
    EXPECT_EQ(ridadiz[5].active, 1);
    EXPECT_EQ(ridadiz[24].active, 1);
    EXPECT_EQ(ridadiz[25].active, 0);

    // The restart keeps the tick's phase: the first 2 comes off when it next wraps.
    const int to_first_step = 6 - powerup_tick;
    // After 45 updates the tick stands at 3, so the first step comes 3 frames later and the other
    // 14 of the 15 take 6 each: 3 + 84 = 87 frames, not 90.
    EXPECT_EQ(frames_until_over(SLOT_SQUARE_DROP), to_first_step + 14 * 6);
    EXPECT_EQ(regen_limit, 9);
}

TEST_F(Powerups, SquareDropUnderBulletTimeKeepsSpeedTwoAfterwards)
{
    start_state(MODE_EXTENDED);
    activate_powerup(SLOT_BULLET_TIME);
    activate_powerup(SLOT_SQUARE_DROP);
    EXPECT_EQ(ridadiz[1].speed, 2);
    // The drop writes both speeds. With saved_speed left alone, the end of bullet time would copy
    // an older value over the 2.
    EXPECT_EQ(ridadiz[1].saved_speed, 2);
    frames_until_over(SLOT_BULLET_TIME);
    EXPECT_EQ(ridadiz[1].speed, 2);
}

TEST_F(Powerups, EvilRidadizTurnsBlackRedAndBack)
{
    regen_limit = 6;
    put_square(1, TYPE_BLACK, SIZE_SMALL, DIR_RIGHT, 10, 10);
    put_square(2, TYPE_BLACK, SIZE_MEDIUM, DIR_RIGHT, 10, 40).active = 0;  // free, still turned
    put_square(3, TYPE_RED, SIZE_SMALL, DIR_RIGHT, 10, 70);
    put_square(4, CIRCLE_BONUS, SIZE_SMALL, DIR_RIGHT, 10, 100);
    // Left in place, this mark would turn the red entry 3 black when the spell ends.
    ridadiz[3].prior_type = 1;  // a stale mark is wiped
    activate_powerup(SLOT_EVIL_RIDADIZ);

    // A mark of 1 records that the entry was black, so the end can tell turned squares from those
    // that were red all along.
    const struct { int entry; Uint8 type, mark; SDL_Surface **image; } during[] = {
        {1, TYPE_RED, 1, &square_small_red},
        {2, TYPE_RED, 1, &square_medium_red},
        {3, TYPE_RED, 0, &square_small_red},
        {4, CIRCLE_BONUS, 0, &circle_powerup_black},
    };
    for (const auto &e : during) {
        EXPECT_EQ(ridadiz[e.entry].type, e.type) << e.entry;
        EXPECT_EQ(ridadiz[e.entry].prior_type, e.mark) << e.entry;
        EXPECT_EQ(ridadiz[e.entry].image, *e.image) << e.entry;
    }

    // A newcomer in a once-marked entry stays red when the spell ends.
    ridadiz[1].active = 0;
    // Reusing entry 1 has to drop its mark, or the newcomer would be taken for a turned square and
    // become black at the end.
    for (int i = 0; i < 2000 && !ridadiz[1].active; ++i)
        spawn_square();
    ASSERT_EQ(ridadiz[1].active, 1);
    EXPECT_TRUE(ridadiz[1].type == TYPE_RED || ridadiz[1].type == CIRCLE_EVIL_RIDADIZ);
    const Uint8 newcomer = ridadiz[1].type;

    EXPECT_EQ(frames_until_over(SLOT_EVIL_RIDADIZ), 300);
    EXPECT_EQ(ridadiz[1].type, newcomer);
    EXPECT_EQ(ridadiz[2].type, TYPE_BLACK) << "back to black, in play or not";
    EXPECT_EQ(ridadiz[2].image, square_medium_black);
    EXPECT_EQ(ridadiz[3].type, TYPE_RED);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(ridadiz[i].prior_type, 0) << i;
}

TEST_F(Powerups, SecondEvilCircleKeepsTheFirstOnesMarks)
{
    // Caught half-way through the spell, a second circle restarts it; the
    // squares the first one turned red still turn black when it ends.
    put_square(1, TYPE_BLACK, SIZE_MEDIUM, DIR_RIGHT, 10, 10);
    put_square(2, TYPE_BLACK, SIZE_SMALL, DIR_RIGHT, 10, 40).active = 0;
    activate_powerup(SLOT_EVIL_RIDADIZ);
    // 150 updates are 25 steps, so the counter is at 50 when the second circle lifts it back to
    // 100.
    for (int f = 0; f < 150; ++f)
        update_powerups();
    put_square(3, CIRCLE_EVIL_RIDADIZ, SIZE_SMALL, DIR_RIGHT, players[1].x, players[1].y);
    resolve_collisions();
    ASSERT_EQ(powerups[SLOT_EVIL_RIDADIZ].counter, 100) << "restarted";
    // Both are red by now, so a fresh marking pass would find no black square here and wipe their
    // marks. A restart must therefore keep them, unlike a first activation, which clears stale
    // ones.
    for (int i : {1, 2}) {
        EXPECT_EQ(ridadiz[i].type, TYPE_RED) << i;
        EXPECT_EQ(ridadiz[i].prior_type, 1) << i;
    }

    frames_until_over(SLOT_EVIL_RIDADIZ);
    const struct { int entry; SDL_Surface **image; } after[] = {
        {1, &square_medium_black},
        {2, &square_small_black},
    };
    for (const auto &e : after) {
        EXPECT_EQ(ridadiz[e.entry].type, TYPE_BLACK) << e.entry;
        EXPECT_EQ(ridadiz[e.entry].image, *e.image) << e.entry;
        EXPECT_EQ(ridadiz[e.entry].prior_type, 0) << e.entry;
    }
}

TEST_F(Powerups, SixthSenseDrawsItsLinesAtRandomPlaces)
{
    start_state(MODE_EXTENDED);
    for (int n = 0; n < 200; ++n) {
        activate_powerup(SLOT_SIXTH_SENSE);
        const PowerupSlot &p = powerups[SLOT_SIXTH_SENSE];
        ASSERT_TRUE(p.bar_x >= 1 && p.bar_x <= 299) << p.bar_x;
        ASSERT_TRUE(p.bar_y >= 1 && p.bar_y <= 219) << p.bar_y;
    }
    PowerupSlot &p = powerups[SLOT_SIXTH_SENSE];
    p.bar_x = 40;
    p.bar_y = 180;
    powerups[SLOT_BLACKOUT].active = 1;
    powerups[SLOT_BLACKOUT].counter = 60;
    clear_screen();
    update_powerups();
    harness::save_picture(screen, "sixth-sense");
    // The lines' middle rows are strong blue; half see-through they are lighter
    // than the image but clearly not white.
    const harness::Rgb across = harness::pixel(screen, 5, 180 + 7);
    const harness::Rgb down = harness::pixel(screen, 40 + 7, 5);
    EXPECT_FALSE(across == WHITE);
    EXPECT_FALSE(down == WHITE);
    EXPECT_GT(across.b, across.r);
    EXPECT_FALSE(harness::pixel(screen, 5, 180 + 7) == harness::pixel(sixthsensebarH, 5, 7))
        << "blended, not opaque";
    // bar_x and bar_y are the left and top edges: one pixel before them is still untouched.
    EXPECT_TRUE(harness::pixel(screen, 5, 179) == WHITE);
    EXPECT_TRUE(harness::pixel(screen, 39, 5) == WHITE);
}

TEST_F(Powerups, TimerBarsStackInTheirOrderAndRows)
{
    // Each active slot with a bar takes the next place from y = 100 down in
    // steps of 5; the square drop has no bar and takes no place.
    struct Bar { int slot, row, counter; };
    struct Case { Uint8 mode; Bar bars[4]; };
    // The bars are listed in the expected order from the top, which is not always that of the slot
    // numbers: the extended game puts slot 4 before 6 and 6 before 3.
    const Case cases[] = {
        {MODE_NORMAL, {{1, 4, 100}, {3, 8, 40}, {4, 10, 2}}},
        {MODE_NORMAL, {{2, 6, 64}, {4, 10, 100}}},
        {MODE_EXTENDED, {{4, 10, 70}, {6, 14, 30}, {3, 8, 100}}},
        {MODE_EXTENDED, {{1, 4, 50}, {2, 6, 50}, {6, 14, 90}}},
    };
    for (const Case &c : cases) {
        start_state(c.mode);
        for (const Bar &b : c.bars)
            if (b.slot) {
                powerups[b.slot].active = 1;
                powerups[b.slot].counter = b.counter;
            }
        if (c.mode == MODE_EXTENDED) {
            powerups[SLOT_SQUARE_DROP].active = 1;
            powerups[SLOT_SQUARE_DROP].counter = 20;
            powerups[SLOT_SIXTH_SENSE].bar_x = 300;  // its lines out of the way
            powerups[SLOT_SIXTH_SENSE].bar_y = 0;
        }
        clear_screen();
        // One update is short of the sixth that takes 2 off, so the bars are drawn with the
        // counters set above.
        update_powerups();
        int y = 100;
        for (const Bar &b : c.bars) {
            if (!b.slot)
                continue;
            const std::string what = "mode " + std::to_string(c.mode) + " slot " + std::to_string(b.slot);
            // The frame spans x 109 to 210 and y to y + 3, leaving 100 columns by 2 rows inside,
            // one column per count. A counter of 40 fills x 110 to 149 and leaves 150 white.
            EXPECT_TRUE(harness::pixel(screen, 109, y) == harness::pixel(bars, 0, 0)) << what;
            EXPECT_TRUE(harness::pixel(screen, 210, y + 3) == harness::pixel(bars, 0, 0)) << what;
            EXPECT_TRUE(harness::pixel(screen, 110, y + 1) == harness::pixel(bars, 0, b.row)) << what;
            EXPECT_TRUE(harness::pixel(screen, 110 + b.counter - 1, y + 2) == harness::pixel(bars, 0, b.row + 1))
                << what;
            if (b.counter < 100) {
                EXPECT_TRUE(harness::pixel(screen, 110 + b.counter, y + 1) == WHITE) << what;
            }
            y += 5;
        }
        // In the extended cases this also shows that the active square drop took no place.
        EXPECT_TRUE(harness::pixel(screen, 150, y) == WHITE) << "no further bar, mode " << int(c.mode);
    }
}

TEST_F(Powerups, MultiplayerDrawsNoBars)
{
    start_state(MODE_TWO_PLAYER);
    powerups[1].active = 1;  // never happens in play; even then nothing shows
    powerups[1].counter = 100;
    clear_screen();
    update_powerups();
    // These are the frame corner and a fill pixel of the first bar, which a counter of 100 would
    // reach.
    EXPECT_TRUE(harness::pixel(screen, 109, 100) == WHITE);
    EXPECT_TRUE(harness::pixel(screen, 150, 101) == WHITE);
}
