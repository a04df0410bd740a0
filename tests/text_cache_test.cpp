// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Rendered texts kept between frames: the cache stays within its bounds,
// keeps a text only under everything that decides its pixels, forgets a font's
// texts when the font goes, and every screen draws the same picture from it as
// when each text is rendered anew.
#include <gtest/gtest.h>

#include <SDL_ttf.h>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "../bench/scenes.h"
#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/input.h"
#include "core/pad_layout.h"
#include "core/random.h"
#include "core/text_cache.h"
#include "game/game_loop.h"
#include "game/objects.h"
#include "game/state.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "screens/audio_options.h"
#include "screens/control_options.h"
#include "screens/credits.h"
#include "screens/end_of_game.h"
#include "screens/help.h"
#include "screens/options_menu.h"
#include "screens/pause_menu.h"
#include "music/playback.h"
#include "store/highscores.h"
#include "store/settings.h"

namespace {

using Pixels = std::vector<Uint16>;

// Copies row by row because a surface's pitch may be wider than its pixels; the result is packed,
// width times height, with no padding. The rows are read as 16-bit values, so the surface must
// have two bytes a pixel. The copy stays valid after the surface is drawn over or freed.
Pixels pixels_of(SDL_Surface *s)
{
    Pixels p(static_cast<size_t>(s->w) * s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const Uint16 *row = reinterpret_cast<const Uint16 *>(static_cast<const Uint8 *>(s->pixels) + y * s->pitch);
        std::copy(row, row + s->w, p.begin() + static_cast<long>(y) * s->w);
    }
    SDL_UnlockSurface(s);
    return p;
}

// How two pictures in RGB565 differ: pixels that differ at all, and pixels
// that differ by more than one step of a channel.
struct Difference { long pixels = 0, beyond_one_step = 0; };

// Each channel is taken out before subtracting, since raw values mislead: 0x8410 and 0x7C10 are
// 0x800 apart, yet red is 16 against 15 and green and blue are equal. That pixel counts in pixels
// but not in beyond_one_step.
Difference compare(const Pixels &a, const Pixels &b)
{
    Difference d;
    auto apart = [](Uint16 x, Uint16 y, int shift, int mask) {
        return std::abs(((x >> shift) & mask) - ((y >> shift) & mask));
    };
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i])
            continue;
        ++d.pixels;
        if (apart(a[i], b[i], 11, 0x1f) > 1 || apart(a[i], b[i], 5, 0x3f) > 1 || apart(a[i], b[i], 0, 0x1f) > 1)
            ++d.beyond_one_step;
    }
    // The loop stops at the end of the shorter picture, so a missing tail would go unseen.
    // Counting one here makes a check for zero fail on pictures of unequal size.
    if (a.size() != b.size())
        d.beyond_one_step += 1;
    return d;
}

void cache_on() { set_text_cache_limits(TEXT_CACHE_ENTRIES, TEXT_CACHE_BYTES); }
// With no room for any entry, each text is rendered anew. The tests use this to draw the picture
// that the cached one is held against.
void cache_off() { set_text_cache_limits(0, 0); }

// Limits and entries are shared by the whole program, so each test starts from an empty cache with
// the normal limits. The hit and miss counts are running totals: tests take a reading first and
// check the difference.
class TextCacheTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        clear_text_cache();
        cache_on();
    }
    void TearDown() override
    {
        // Tests leave small or zero limits behind, which the next user of the cache must not
        // inherit.
        clear_text_cache();
        cache_on();
    }
    static long hits() { return text_cache_stats().hits; }
    static long misses() { return text_cache_stats().misses; }
};

// Where the frames of the current run go.
std::vector<Pixels> *collected = nullptr;

// Reached in two ways: through the flip hook set in frames_of, and through the frame observer the
// bench scenes are given. The pointer must be set, which it is only while frames_of runs a screen.
void collect(SDL_Surface *shown)
{
    collected->push_back(pixels_of(shown));
}

// One screen, run from a fixed start until its frame limit.
struct ScreenRun {
    const char *name;
    std::function<void()> run;
};

// A screen function keeps its own loop, so the harness gets out of it by throwing FrameLimit at
// the given frame. That is the normal end and is swallowed here; any other exception goes on to
// the test.
void run_for(int frames, const std::function<void()> &screen_function)
{
    harness::stop_after(frames);
    try {
        screen_function();
    } catch (const harness::FrameLimit &) {
    }
}

void end_game(Uint8 mode, int points, Uint8 result)
{
    // Players outlive a run, so their tallies are zeroed to give each run the same start.
    for (Player &p : players)
        p.wins = p.losses = 0;
    game_mode = mode;
    score = points;
    ridadiz_collected = 17;
    match_result = result;
    run_for(40, run_end_of_game);
}

// The frames of the bench and the other screens that show text.
std::vector<ScreenRun> screen_runs()
{
    std::vector<ScreenRun> runs;
    for (int i = 0; i < SCENE_COUNT; ++i) {
        // Copied into the lambda by value, as the lambda runs long after this loop and its counter
        // are gone.
        const Scene scene = static_cast<Scene>(i);
        runs.push_back({SCENES[i].title, [scene] {
            FrameObserver keep;
            keep.any_frame = collect;
            visit_scene(scene, keep);
        }});
    }
    runs.push_back({"help pages", [] {
        // Key presses are queued before the screen starts, as run_for returns only when it is
        // over. They fall at 8, 16, 24 and 32, so the page reached last is still drawn before the
        // limit of 45.
        for (int page = 1; page < 5; ++page)
            harness::press_key(page * 8, SDLK_RIGHT);
        run_for(45, run_help);
    }});
    runs.push_back({"credits", [] { run_for(30, run_credits); }});
    runs.push_back({"options hub", [] { run_for(30, run_options_menu); }});
    runs.push_back({"control options", [] {
        harness::press_button(5, BUTTON_RIGHT);
        run_for(30, run_control_options);
    }});
    // The volume row, stepped down and up: numbers that change on screen.
    runs.push_back({"audio options", [] {
        for (int i = 0; i < 3; ++i)
            harness::press_button(3 + 10 * i, BUTTON_UP);
        // Follows the UP presses at 3, 13 and 23: LEFT at 33 and 43, then RIGHT at 53 and 63, all
        // within the 80 frames.
        for (int i = 0; i < 4; ++i)
            harness::press_button(33 + 10 * i, i < 2 ? BUTTON_LEFT : BUTTON_RIGHT);
        run_for(80, run_audio_options);
    }});
    runs.push_back({"pause", [] { run_for(30, run_pause_menu); }});
    runs.push_back({"name entry face", [] { end_game(MODE_NORMAL, 2000000, 0); }});
    runs.push_back({"no-highscore face", [] { end_game(MODE_EXTENDED, -1200, 0); }});
    runs.push_back({"results face", [] { end_game(MODE_TWO_PLAYER, 0, 1); }});
    return runs;
}

// What a screen run changes that the next run starts from: the track and its
// banner, the settings the options screens step, and what a new game leaves
// alone (the power-up pacing and the sixth-sense bars).
struct Start {
    // These initialisers read the globals when a Start is constructed, so declaring one takes the
    // snapshot. A value added here needs its line in restore as well, or the runs being compared
    // may start differently.
    int tick = powerup_tick;
    int saved_limit = saved_regen_limit;
    std::vector<PowerupSlot> slots{powerups, powerups + POWERUP_SLOT_COUNT};
    int track = current_track;
    int banner = banner_offset;
    Uint8 rising = banner_rising;
    Uint32 started = track_start_ticks;
    Settings chosen = settings;
    void restore() const
    {
        current_track = track;
        banner_offset = banner;
        banner_rising = rising;
        track_start_ticks = started;
        settings = chosen;
        powerup_tick = tick;
        saved_regen_limit = saved_limit;
        std::copy(slots.begin(), slots.end(), powerups);
    }
};

// Every frame of one run.
std::vector<Pixels> frames_of(const ScreenRun &run)
{
    std::vector<Pixels> frames;
    // Must come before run.run(), which queues the run's own key and button presses.
    harness::reset();
    clear_input_table();
    last_event = SDL_Event{};
    // The same seed for each run, so that anything random on screen falls the same way with and
    // without the cache.
    seed_random_numbers(1);
    collected = &frames;
    harness::on_flip([](int, SDL_Surface *shown) { collect(shown); });
    run.run();
    // The vector is local to this call, so the pointer is dropped before it can outlive it.
    collected = nullptr;
    harness::reset();
    clear_game_objects();
    game_running = 0;
    quit_requested = 0;
    game_mode = MODE_NORMAL;
    return frames;
}

}  // namespace

TEST_F(TextCacheTest, EveryScreenDrawsTheSamePictureFromTheCache)
{
    write_bench_player(folder);
    harness::load_assets_for_test();
    for (const ScreenRun &run : screen_runs()) {
        // A first run settles what a screen keeps from the one before it.
        const Start start;
        cache_off();
        frames_of(run);
        // Put back before each of the two compared runs, so that both start from the same state
        // and only the cache differs.
        start.restore();
        const std::vector<Pixels> plain = frames_of(run);
        start.restore();
        cache_on();
        const long hits_before = hits();
        const std::vector<Pixels> cached = frames_of(run);
        // Without this the comparison would also pass if the cache were never used.
        EXPECT_GT(hits() - hits_before, 0) << run.name << ": drawn from the cache";

        // Two empty runs would compare as equal, so a run must have shown a fair number of frames.
        // The equal counts asserted next make it valid to index both vectors with f.
        ASSERT_GT(plain.size(), 20u) << run.name;
        ASSERT_EQ(plain.size(), cached.size()) << run.name;
        Difference all;
        for (size_t f = 0; f < plain.size(); ++f) {
            const Difference d = compare(plain[f], cached[f]);
            all.pixels += d.pixels;
            all.beyond_one_step += d.beyond_one_step;
            // Only a difference of more than one step fails; smaller ones are counted, printed and
            // recorded.
            EXPECT_EQ(d.beyond_one_step, 0) << run.name << ", frame " << f + 1;
        }
        std::cout << "[ picture  ] " << run.name << ": " << plain.size() << " frames, " << all.pixels
                  << " pixels differ, " << all.beyond_one_step << " by more than one step\n";
        RecordProperty(std::string("differing_pixels_") + run.name, std::to_string(all.pixels));
    }
}

TEST_F(TextCacheTest, KeptTextCutByEachScreenEdgeDrawsLikeTextRenderedAnew)
{
    struct Place { const char *where; int x, y; };
    const Place places[] = {{"in the open", 40, 100},  {"cut by the left edge", -30, 100},
                            {"cut by the right edge", 290, 100}, {"cut by the top edge", 40, -6},
                            {"cut by the bottom edge", 40, 232},  {"in a corner", -25, -8},
                            {"in the far corner", 300, 230}};
    const Uint8 modes[] = {TEXT_LEFT, TEXT_ROT90, TEXT_ROT270};
    for (const Place &p : places)
        for (Uint8 mode : modes) {
            // All three canvases begin with the same pattern, so text blended at its edges meets
            // the same background on each.
            SDL_Surface *plain = harness::patterned_canvas(screen);
            SDL_Surface *kept = harness::patterned_canvas(screen);
            SDL_Surface *other = harness::patterned_canvas(screen);
            cache_off();
            draw_text(plain, "TESSEL 42", font_menu42, p.x, p.y, 160, 160, 160, mode);
            cache_on();
            // Turning the cache off emptied it, so this draw renders the text and stores it. The
            // draw onto kept then has to find it, for exactly one hit.
            draw_text(other, "TESSEL 42", font_menu42, p.x, p.y, 160, 160, 160, mode);
            // Drawn onto a second surface in between: SDL codes the runs anew
            // for each surface it is drawn onto.
            const long before = hits();
            draw_text(kept, "TESSEL 42", font_menu42, p.x, p.y, 160, 160, 160, mode);
            EXPECT_EQ(hits(), before + 1) << p.where;
            const Difference d = compare(pixels_of(plain), pixels_of(kept));
            EXPECT_EQ(d.beyond_one_step, 0) << p.where << ", mode " << int(mode);
            // Stricter than the whole-screen test: here not even a single step of difference is
            // allowed.
            EXPECT_EQ(d.pixels, 0) << p.where << ", mode " << int(mode);
            EXPECT_EQ(compare(pixels_of(kept), pixels_of(other)).pixels, 0) << p.where;
            for (SDL_Surface *s : {plain, kept, other})
                SDL_FreeSurface(s);
        }
}

TEST_F(TextCacheTest, KeptOnlyUnderEverythingThatDecidesThePixels)
{
    SDL_Surface *canvas = harness::patterned_canvas(screen);
    draw_text(canvas, "OPTIONS", font_menu21, 10, 10, 160, 160, 160, TEXT_LEFT);
    struct Case { const char *differs; const char *text; TTF_Font *font; Uint8 r; Uint8 mode; bool hit; };
    const Case cases[] = {
        {"nothing, placed elsewhere", "OPTIONS", font_menu21, 160, TEXT_HCENTER, true},
        {"the text", "OPTION", font_menu21, 160, TEXT_LEFT, false},
        {"the font", "OPTIONS", font_menu12, 160, TEXT_LEFT, false},
        {"the colour", "OPTIONS", font_menu21, 161, TEXT_LEFT, false},
        {"the turn", "OPTIONS", font_menu21, 160, TEXT_ROT90, false},
    };
    // Each miss may store a new entry, but no two cases ask for the same text, font, colour and
    // turn, so none can hit what an earlier one left. Red 161 must miss although 160 and 161 both
    // become 20 in five bits: the colour is told apart before it is packed.
    for (const Case &c : cases) {
        const long before = hits();
        draw_text(canvas, c.text, c.font, 10, 40, c.r, 160, 160, c.mode);
        EXPECT_EQ(hits() - before, c.hit ? 1 : 0) << c.differs;
    }
    // A font's own settings decide the pixels too.
    const int style = TTF_GetFontStyle(font_menu21);
    // The font pointer stays the same, so a cache that looked only at the pointer would wrongly
    // hit here.
    TTF_SetFontStyle(font_menu21, style | TTF_STYLE_UNDERLINE);
    long before = hits();
    draw_text(canvas, "OPTIONS", font_menu21, 10, 70, 160, 160, 160, TEXT_LEFT);
    EXPECT_EQ(hits(), before) << "underlined";
    // Put back before the next check, so that only the surface differs from the text kept at the
    // start; the font is shared with other tests too.
    TTF_SetFontStyle(font_menu21, style);
    // And the layout of the surface drawn onto.
    SDL_Surface *wide = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xff0000, 0xff00, 0xff, 0);
    before = hits();
    draw_text(wide, "OPTIONS", font_menu21, 10, 70, 160, 160, 160, TEXT_LEFT);
    EXPECT_EQ(hits(), before) << "32-bit surface";
    SDL_FreeSurface(wide);
    SDL_FreeSurface(canvas);
}

TEST_F(TextCacheTest, BoundedInEntriesAndBytesGivingUpTheTextUsedLongestAgo)
{
    SDL_Surface *canvas = harness::patterned_canvas(screen);
    auto draw = [canvas](const std::string &text) {
        draw_text(canvas, text.c_str(), font_arial12, 0, 0, 160, 160, 160, TEXT_LEFT);
    };
    set_text_cache_limits(4, TEXT_CACHE_BYTES);
    for (const char *t : {"A", "B", "C", "D"})
        draw(t);
    // A hit counts as a use. The order from oldest is now B, C, D, A, so E pushes out B. Drawing A
    // and C then leaves D, E, A, C, and B comes back as a miss in place of D.
    draw("A");  // now B is the one used longest ago
    draw("E");
    EXPECT_EQ(text_cache_stats().entries, 4);
    long before = misses();
    draw("A");
    draw("C");
    EXPECT_EQ(misses(), before) << "A and C were kept";
    draw("B");
    EXPECT_EQ(misses(), before + 1) << "B was given up";

    // A score that changes every frame takes the oldest places, never more.
    const long evictions = text_cache_stats().evictions;
    // The cache is already full and all 500 texts are new, so each one pushes out exactly one
    // entry.
    for (int score = 0; score < 500; ++score)
        draw("Score: " + std::to_string(score));
    EXPECT_EQ(text_cache_stats().entries, 4);
    EXPECT_EQ(text_cache_stats().evictions - evictions, 500);

    // Bytes: a limit two short texts fill.
    clear_text_cache();
    // 3840 bytes, or 1920 for each of the two texts.
    const long limit = 2L * 30 * 16 * 4;
    set_text_cache_limits(TEXT_CACHE_ENTRIES, limit);
    for (int n = 0; n < 50; ++n) {
        draw(std::to_string(n));
        // Checked after every draw, so the limit may not be passed even for a moment between
        // texts.
        EXPECT_LE(text_cache_stats().bytes, limit);
    }
    // A cache that kept nothing would also stay within the limit; this rules that out.
    EXPECT_GE(text_cache_stats().entries, 2);
    // A text larger than the whole limit is drawn but not kept.
    SDL_Surface *plain = harness::patterned_canvas(screen);
    SDL_Surface *drawn = harness::patterned_canvas(screen);
    const int kept = text_cache_stats().entries;
    draw_text(drawn, "A LINE FAR TOO WIDE TO KEEP", font_menu42, 0, 0, 160, 160, 160, TEXT_LEFT);
    // An unchanged count also shows that the short texts were not given up to make room for one
    // that could never fit.
    EXPECT_EQ(text_cache_stats().entries, kept);
    cache_off();
    draw_text(plain, "A LINE FAR TOO WIDE TO KEEP", font_menu42, 0, 0, 160, 160, 160, TEXT_LEFT);
    EXPECT_EQ(compare(pixels_of(plain), pixels_of(drawn)).pixels, 0);
    EXPECT_EQ(text_cache_stats().entries, 0) << "turning the cache off frees it";
    for (SDL_Surface *s : {canvas, plain, drawn})
        SDL_FreeSurface(s);
}

// The address of a closed font may be handed out again, so an entry left under it could match a
// different font. Two fonts are used to show that reopening one leaves the other's text alone.
TEST_F(TextCacheTest, TextsGoWithTheirFont)
{
    draw_text(screen, "PLAY", font_menu21, 10, 10, 160, 160, 160, TEXT_LEFT);
    draw_text(screen, "HELP", font_menu12, 10, 40, 160, 160, 160, TEXT_LEFT);
    ASSERT_EQ(text_cache_stats().entries, 2);
    reopen_font(FONT_MENU21, 21);
    EXPECT_EQ(text_cache_stats().entries, 1) << "the reopened font's text is given up";
    const long before = misses();
    draw_text(screen, "PLAY", font_menu21, 10, 10, 160, 160, 160, TEXT_LEFT);
    // The same text in the same size has to be rendered again after the font is reopened.
    EXPECT_EQ(misses(), before + 1);

    close_fonts();
    EXPECT_EQ(text_cache_stats().entries, 0);
    EXPECT_EQ(text_cache_stats().bytes, 0);
    // Fonts are shared by the tests that follow, so they are opened again; SDL_ttf has to be
    // initialised before it can open any.
    TTF_Init();
    open_fonts();
}
