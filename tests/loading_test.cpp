#include <gtest/gtest.h>

#include <vector>

#include "core/app.h"
#include "core/assets.h"
#include "program/loading.h"
#include "core/draw.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "store/highscores.h"
#include "store/settings.h"

namespace {

using harness::Rgb;
const Rgb BLACK = {0, 0, 0};

void save_plain_image(const std::string &path, int w, int h, Uint8 grey)
{
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xff, 0xff00, 0xff0000, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, grey, grey, grey));
    SDL_SaveBMP(s, path.c_str());  // the image loader reads it whatever its name says
    SDL_FreeSurface(s);
}

struct Shown { int frame; Uint32 ticks; int bar_width; };

class LoadingScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::boot_sdl();
        const char scanned[12] = {1, 1, 1, 10, 1, 2, 3, 4, 2, 2, 1, 0};
        folder.write("tessel/settings.dat", std::string(scanned, sizeof scanned));
        folder.make_own_copy("tessel/gfx");
        // A white logo and a black bar make the bar's width readable on screen.
        save_plain_image((folder.data() / "gfx/ovalislogo.png").string(), 320, 240, 255);
        save_plain_image((folder.data() / "gfx/loaderbar.png").string(), 120, 6, 0);
    }
    harness::DataFolder folder;
};

// The width of the black run that starts at the bar's place, or -1 when the
// pixel there is neither bar nor logo.
int bar_width_on(SDL_Surface *s)
{
    int w = 0;
    while (LOADER_BAR_X + w < s->w && harness::pixel(s, LOADER_BAR_X + w, LOADER_BAR_Y + 2) == BLACK)
        ++w;
    return w;
}

}  // namespace

TEST_F(LoadingScreen, BarGrowsOnTheLogoThenTwoSplashesFollow)
{
    std::vector<Shown> shown;
    harness::reset();
    harness::on_flip([&](int frame, SDL_Surface *s) {
        shown.push_back({frame, harness::ticks(), bar_width_on(s)});
        EXPECT_EQ(harness::pixel(s, LOADER_BAR_X - 1, LOADER_BAR_Y + 2) == BLACK, false);
    });
    free_images_and_samples();
    load_assets();
    harness::reset();

    ASSERT_EQ(shown.size(), 9u);
    const int expected_widths[] = {0, 20, 40, 60, 80, 90, 100};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(shown[i].bar_width, expected_widths[i]) << "presentation " << i;
    EXPECT_EQ(shown[0].ticks, 0u) << "the logo shows first";
    EXPECT_EQ(shown[1].ticks, 2000u) << "two seconds of logo before the bar starts";
    EXPECT_EQ(shown[8].ticks - shown[7].ticks, 2000u);
    EXPECT_GE(shown[8].ticks, 4000u);
    EXPECT_NE(bar_width_on(screen), 100) << "the last splash covers the logo";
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
    EXPECT_EQ(settings.library_scanned, 1);
    EXPECT_EQ(highscores_normal[0].score, 25);
    EXPECT_EQ(std::string(start_dir), folder.root().string());
}

TEST_F(LoadingScreen, MissingAssetStopsWithALineNamingIt)
{
    std::filesystem::remove(folder.data() / "gfx/square_powerup_bomb.png");
    EXPECT_EXIT(load_assets(), ::testing::ExitedWithCode(1),
                "cannot load tessel/gfx/square_powerup_bomb.png");
}

TEST_F(LoadingScreen, UndecodableAssetStopsWithALineNamingIt)
{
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
    audio_open = true;
    harness::load_assets_for_test();
    EXPECT_NE(sfx_click, nullptr);
}
