// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/app.h"
#include "core/assets.h"
#include "core/data_folders.h"
#include "program/loading.h"
#include "core/draw.h"
#include "core/input.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "store/highscores.h"
#include "store/settings.h"

namespace {

using harness::Rgb;
const Rgb BLACK = {0, 0, 0};

void save_plain_image(const std::string &path, int w, int h, Uint8 grey)
{
    // Red, green and blue get the same value, so the order of the channel masks cannot change the
    // picture; the zero alpha mask makes it opaque.
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xff, 0xff00, 0xff0000, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, grey, grey, grey));
    SDL_SaveBMP(s, path.c_str());  // the image loader reads it whatever its name says
    SDL_FreeSurface(s);
}

enum Picture { LOGO, COMPO, SPONSORS, OTHER };

// Which of the loading screen's pictures a presented frame shows, by the
// grey of its top-left corner.
Picture picture_on(SDL_Surface *s)
{
    // Only red is read, since the test pictures are grey. The ranges leave 8 either side of 96 and
    // 48, so a small shift from converting to the screen's format still matches; a black corner
    // gives OTHER.
    const Uint8 r = harness::pixel(s, 0, 0).r;
    return r > 240 ? LOGO : r >= 88 && r <= 104 ? COMPO : r >= 40 && r <= 56 ? SPONSORS : OTHER;
}

// Every test here starts with its own gfx folder, copied before SetUp overwrites four pictures in
// it, because later tests delete or spoil files there too.
class LoadingScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::boot_sdl();
        reset_every_floor();
        const char scanned[12] = {1, 1, 1, 10, 1, 2, 3, 4, 2, 2, 1, 0};
        // The length is passed explicitly because the last byte is zero: built from the bare
        // pointer, the string would end before it and the file would be a byte short.
        folder.write("tessel/settings.dat", std::string(scanned, sizeof scanned));
        folder.make_own_copy("tessel/gfx");
        // A white logo and a black bar make the bar's width readable on screen.
        save_plain_image((folder.data() / "gfx/ovalislogo.png").string(), 320, 240, 255);
        save_plain_image((folder.data() / "gfx/loaderbar.png").string(), 120, 6, 0);
        // Plain greys tell the two closing splashes apart.
        save_plain_image((folder.data() / "gfx/composplash.png").string(), 320, 240, 96);
        save_plain_image((folder.data() / "gfx/sponsors.png").string(), 320, 240, 48);
    }
    harness::DataFolder folder;
};

// The width of the black run that starts at the bar's place, or -1 when the
// pixel there is neither bar nor logo.
int bar_width_on(SDL_Surface *s)
{
    // Counts black pixels rightwards, two rows below the bar's top, up to the first other colour
    // or the surface's edge. The result is 0 whenever the first pixel is not black.
    int w = 0;
    while (LOADER_BAR_X + w < s->w && harness::pixel(s, LOADER_BAR_X + w, LOADER_BAR_Y + 2) == BLACK)
        ++w;
    return w;
}

}  // namespace

TEST_F(LoadingScreen, BarGrowsOnTheLogoAsLoadingGoesOnThenTwoSplashesFollow)
{
    struct Loaded { int bar_width; Uint32 ticks; bool squares, samples, fonts; };
    std::vector<Loaded> logo;
    std::vector<std::pair<Picture, Uint32>> splashes;
    harness::reset();
    harness::on_flip([&](int, SDL_Surface *s) {
        // The pixel just left of the bar must not be black, or the measured run could have begun
        // further left than the bar does.
        EXPECT_EQ(harness::pixel(s, LOADER_BAR_X - 1, LOADER_BAR_Y + 2) == BLACK, false);
        if (picture_on(s) == LOGO)
            logo.push_back({bar_width_on(s), harness::ticks(), square_medium_black != nullptr,
                            sfx_click != nullptr, font_menu21 != nullptr});
        else
            splashes.push_back({picture_on(s), harness::ticks()});
    });
    // The hook takes a non-null pointer as a sign of loading progress, so images, samples and
    // fonts left from an earlier load have to go first. TTF_Init has to come before any font is
    // opened again.
    free_images_and_samples();
    close_fonts();
    TTF_Init();
    load_assets();
    // The clock is read before the reset, as a reset run starts again from tick 0.
    const Uint32 end = harness::ticks();
    harness::reset();

    // Going from 0 to 100 in steps of at most 5 takes at least 20 steps, hence 21 frames.
    ASSERT_GT(logo.size(), 20u) << "the bar is drawn anew as it grows";
    EXPECT_EQ(logo.front().bar_width, 0);
    EXPECT_EQ(logo.front().ticks, 0u) << "the logo shows at once";
    // The bar picture is 120 pixels wide, so a final 100 shows that the loader sets the width and
    // does not simply draw the whole picture.
    EXPECT_EQ(logo.back().bar_width, 100);
    EXPECT_GE(logo.back().ticks, 2000u) << "two seconds of logo";
    for (size_t i = 1; i < logo.size(); ++i) {
        const Loaded &now = logo[i], &before = logo[i - 1];
        EXPECT_GE(now.bar_width, before.bar_width) << i;
        // It grows in small steps, never running ahead of the time or of
        // what is loaded.
        EXPECT_LE(now.bar_width - before.bar_width, 5) << i;
        EXPECT_LE(now.ticks - before.ticks, 100u) << i;
        // The bar may reach 100 no sooner than the two seconds allow, with one pixel for rounding:
        // at tick 500 the limit is 500 * 100 / 2000 + 1 = 26.
        EXPECT_LE(static_cast<Uint32>(now.bar_width), now.ticks * 100 / 2000 + 1) << i;
        // Each of these three reads as "if the bar is past this width, that group is loaded": a
        // width of 21 without squares fails, 20 passes.
        EXPECT_TRUE(now.bar_width <= 20 || now.squares) << i;
        EXPECT_TRUE(now.bar_width <= 60 || now.samples) << i;
        EXPECT_TRUE(now.bar_width <= 80 || now.fonts) << i;
    }
    // The hook adds an entry per flip, so two entries mean each splash is presented exactly once.
    // The indexing below needs both.
    ASSERT_EQ(splashes.size(), 2u);
    EXPECT_EQ(splashes[0].first, COMPO);
    EXPECT_EQ(splashes[1].first, SPONSORS);
    EXPECT_GE(splashes[0].second, logo.back().ticks) << "the splashes follow the full bar";
    EXPECT_GE(splashes[1].second - splashes[0].second, 2000u);
    EXPECT_GE(end - splashes[1].second, 2000u);
    // Three stretches of at least 2000 ticks make 6000, which leaves 200 for everything else.
    EXPECT_LT(end, 6200u) << "about six seconds in all";
}

TEST_F(LoadingScreen, LoadsTheCatalogueTheStoredStateAndTheFonts)
{
    harness::load_assets_for_test();
    for (SDL_Surface *s : {square_small_black, square_medium_red, square_large_green,
                           circle_powerup_black, square_powerup_magnet, bars, sixthsensebarH})
        ASSERT_NE(s, nullptr);
    EXPECT_EQ(square_small_black->w, 12);
    EXPECT_EQ(square_medium_black->w, 16);
    EXPECT_EQ(square_large_black->h, 24);
    EXPECT_EQ(sixthsensebarH->w, 320);
    EXPECT_EQ(sixthsensebarV->h, 240);
    EXPECT_EQ(sixthsensebarH->format->alpha, 125);
    EXPECT_TRUE(bars->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(square_medium_black->format->BitsPerPixel, screen->format->BitsPerPixel);
    EXPECT_NE(sfx_click, nullptr);
    EXPECT_NE(speech_evilridadiz, nullptr);
    for (TTF_Font *f : {font_arial12, font_menu12, font_menu21, font_menu42, font_track10})
        EXPECT_NE(f, nullptr);
    EXPECT_GT(TTF_FontHeight(font_menu42), TTF_FontHeight(font_menu21));
    // This value comes from the settings file that SetUp wrote, so it shows that loading reads the
    // stored state as well as the pictures.
    EXPECT_EQ(settings.library_scanned, 1);
    EXPECT_EQ(highscores_normal[0].score, 25);
    EXPECT_EQ(std::string(start_dir), folder.root().string());
}

TEST_F(LoadingScreen, MissingAssetStopsWithALineNamingIt)
{
    std::filesystem::remove(folder.data() / "gfx/square_powerup_bomb.png");
    // EXPECT_EXIT runs the load in a child process, so the exit does not end the test run, and
    // matches the pattern against the child's stderr.
    EXPECT_EXIT(load_assets(), ::testing::ExitedWithCode(1),
                "cannot load tessel/gfx/square_powerup_bomb.png");
}

TEST_F(LoadingScreen, UndecodableAssetStopsWithALineNamingIt)
{
    // The file exists and can be opened, so here it is the decoding that fails, not the lookup.
    folder.write("tessel/gfx/bars.png", "not an image at all");
    EXPECT_EXIT(load_assets(), ::testing::ExitedWithCode(1), "cannot load tessel/gfx/bars.png");
}

TEST_F(LoadingScreen, RunsSilentWithoutASoundDevice)
{
    audio_open = false;
    harness::load_assets_for_test();
    EXPECT_EQ(sfx_click, nullptr);
    EXPECT_EQ(speech_gameover, nullptr);
    EXPECT_NE(square_medium_black, nullptr);
    // The flag is global, so it is set back for later tests; the second load also shows that the
    // flag alone kept the samples away.
    audio_open = true;
    harness::load_assets_for_test();
    EXPECT_NE(sfx_click, nullptr);
}

TEST_F(LoadingScreen, APressSkipsTheSplashesOnlyOnceLoadingIsDone)
{
    // Each case: what comes, and when: during the logo (loading goes on), or
    // as soon as the first closing splash shows (loading is done).
    struct Case { const char *what; SDL_Event event; bool on_splash; bool skips; Uint8 quits; };
    // Presses count only once loading is done, releases and pointer motion not at all, while a
    // window close during the logo is remembered and still skips the splashes.
    const Case cases[] = {
        {"key on the logo", harness::key_down(SDLK_SPACE), false, false, 0},
        {"button on the logo", harness::button_down(BUTTON_B), false, false, 0},
        {"key", harness::key_down(SDLK_RETURN), true, true, 0},
        {"button", harness::button_down(BUTTON_START), true, true, 0},
        {"touch", harness::mouse_down(SDL_BUTTON_LEFT, 100, 100), true, true, 0},
        {"key release", harness::key_up(SDLK_UP), true, false, 0},
        {"pointer motion", harness::mouse_motion(5, 5), true, false, 0},
        {"window close on the logo", harness::quit_event(), false, true, 1},
        {"window close", harness::quit_event(), true, true, 1},
    };
    for (const Case &c : cases) {
        harness::reset();
        // A window close in one case would otherwise carry over and skip the splashes in the next.
        quit_requested = 0;
        std::vector<Picture> shown;
        harness::on_flip([&](int frame, SDL_Surface *s) {
            shown.push_back(picture_on(s));
            // True only on the flip where the first splash replaces the logo, so the event is sent
            // once even if that splash is presented again.
            const bool first_splash = shown.back() == COMPO && shown.size() >= 2 && shown[shown.size() - 2] == LOGO;
            if (c.on_splash ? first_splash : frame == 5)
                harness::at(frame, c.event);
        });
        // Freed first, so that the pointer check at the end of the case speaks for this load and
        // not the one before.
        free_images_and_samples();
        load_assets();
        const Uint32 end = harness::ticks();
        harness::reset();
        EXPECT_EQ(quit_requested, c.quits) << c.what;
        quit_requested = 0;
        ASSERT_FALSE(shown.empty()) << c.what;
        const bool sponsors_shown = std::count(shown.begin(), shown.end(), SPONSORS) > 0;
        EXPECT_EQ(sponsors_shown, !c.skips) << c.what;
        if (c.skips) {
            EXPECT_LT(end, 2200u) << c.what << ": straight on after the logo's two seconds";
        } else {
            EXPECT_GE(end, 6000u) << c.what;
        }
        EXPECT_NE(square_medium_black, nullptr) << c.what << ": loading itself always finishes";
    }
}
