// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The now-playing banner over the menu screens: fully up, it and every text
// of the screen stay readable, a line at the bottom of a screen included, and
// the drifting squares pass behind it.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "banner_probe.h"
#include "game/state.h"
#include "music/library.h"
#include "music/playback.h"
#include "music_helpers.h"
#include "screens/audio_options.h"
#include "screens/control_options.h"
#include "screens/credits.h"
#include "screens/end_of_game.h"
#include "screens/help.h"
#include "screens/highscore_view.h"
#include "screens/media_player.h"
#include "screens/mode_select.h"
#include "screens/options_menu.h"
#include "screens/pause_menu.h"
#include "screens/title_menu.h"
#include "store/highscores.h"
#include "store/settings.h"
#include "screens_support.h"

namespace {

constexpr int UP_FRAME = 40;  // the banner of a track started at frame 0 is fully up

class BannerOverScreens : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        ASSERT_TRUE(audio_open) << "the music plays through the dummy sound device";
        music_test::set_playlist({music_test::game_track("square_dance.mp3")});
        settings.music_enabled = 1;
        load_highscores();
    }
    void TearDown() override
    {
        halt_music();
        settings.music_enabled = 0;
        playlist_count = 0;
        ScreenTest::TearDown();
    }

    // Starts the track, runs the screen and keeps the frame in which the
    // banner has long been fully up. Without music, the same frame of the
    // screen alone.
    void run_with_banner(void (*run)(), void (*script)() = nullptr, bool music = true)
    {
        fresh_run();
        if (script)
            script();
        banner_offset = -1;
        current_track = -1;
        settings.music_enabled = music ? 1 : 0;
        if (music) {
            play_next_track();
            ASSERT_EQ(current_track, 0);
        }
        SDL_FreeSurface(shot);
        shot = nullptr;
        harness::on_flip([this](int frame, SDL_Surface *presented) {
            if (frame == UP_FRAME)
                shot = SDL_ConvertSurface(presented, presented->format, SDL_SWSURFACE);
        });
        harness::press_key(UP_FRAME + 1, SDLK_ESCAPE);
        returns_within(run, UP_FRAME + 10);
        ASSERT_NE(shot, nullptr);
    }

    // The title and the artist each show once, whole, on the banner.
    void expect_banner_reads(const SDL_Rect &box, const char *screen_name)
    {
        EXPECT_EQ(banner_probe::find_text(shot, box, playlist[0].title).size(), 1u) << screen_name;
        EXPECT_EQ(banner_probe::find_text(shot, box, playlist[0].artist).size(), 1u) << screen_name;
    }

    // Pixels of the menus' grey text inside the box, on the screen drawn
    // without the banner.
    int grey_pixels_under(const SDL_Rect &box, void (*run)(), void (*script)() = nullptr)
    {
        run_with_banner(run, script, false);
        harness::Rgb grey{};
        SDL_GetRGB(SDL_MapRGB(shot->format, 160, 160, 160), shot->format, &grey.r, &grey.g, &grey.b);
        int count = 0;
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x)
                count += harness::pixel(shot, x, y) == grey;
        return count;
    }

    // A centred line of grey menu12 text shows whole at some height in the
    // lower part of the screen.
    bool line_reads(const char *text)
    {
        for (int y = 120; y < SCREEN_HEIGHT; ++y)
            if (shows_text(shot, text, font_menu12, 0, y, TEXT_HCENTER))
                return true;
        return false;
    }

    SDL_Surface *shot = nullptr;

public:
    ~BannerOverScreens() override { SDL_FreeSurface(shot); }
};

void no_highscore_game() { game_mode = MODE_NORMAL; score = 0; }
void highscore_game() { game_mode = MODE_NORMAL; score = 100000; }
void two_player_game() { game_mode = MODE_TWO_PLAYER; match_result = 1; }
void nothing_to_set() {}
void keyboard_in_hand() { frame_input.device = DEVICE_KEYBOARD; }

}  // namespace

TEST_F(BannerOverScreens, BannerAndEveryTextReadOnEveryMenuScreen)
{
    struct Case {
        const char *name;
        void (*run)();
        void (*before)();
        std::vector<const char *> bottom_lines;
        bool keyboard = false;  // the prompts name keys
    };
    const Case cases[] = {
        {"no highscore", run_end_of_game, no_highscore_game, {"PRESS START TO CONTINUE"}},
        {"results", run_end_of_game, two_player_game, {"PRESS START TO CONTINUE"}},
        {"name entry", run_end_of_game, highscore_game, {}},
        {"credits", run_credits, nothing_to_set, {"PRESS ANY BUTTON TO CONTINUE"}},
        {"help", run_help, nothing_to_set, {"LEFT OR RIGHT: MORE HELP, B: CONTINUE"}},
        {"highscores", run_highscore_view, nothing_to_set,
         {"PRESS LEFT OR RIGHT TO CHANGE", "BETWEEN GAMEPLAY SCORES."}},
        {"title menu", run_title_menu, nothing_to_set, {}},
        {"mode selection", run_mode_select, nothing_to_set, {}},
        {"options hub", run_options_menu, nothing_to_set, {}},
        {"control options", run_control_options, nothing_to_set, {}},
        {"audio options", run_audio_options, nothing_to_set, {}},
        {"media player", run_media_player, nothing_to_set, {}},
        {"pause menu", run_pause_menu, nothing_to_set, {}},
        {"no highscore, keyboard", run_end_of_game, no_highscore_game, {"PRESS X OR BACKSPACE TO CONTINUE"}, true},
        {"credits, keyboard", run_credits, nothing_to_set, {"PRESS ANY KEY TO CONTINUE"}, true},
        {"help, keyboard", run_help, nothing_to_set, {"ARROWS: MORE HELP, RETURN: CONTINUE"}, true},
    };
    for (const Case &c : cases) {
        void (*const device)() = c.keyboard ? keyboard_in_hand : nullptr;
        c.before();
        run_with_banner(c.run, device);
        const SDL_Rect box = banner_probe::find_banner(shot);
        EXPECT_GT(box.w, 0) << c.name << ": the banner is up";
        if (box.w == 0)
            continue;
        EXPECT_EQ(box.h, BANNER_HEIGHT) << c.name << ": all of it";
        expect_banner_reads(box, c.name);
        harness::save_picture(shot, std::string("banner-") + c.name);
        for (const char *line : c.bottom_lines)
            EXPECT_TRUE(line_reads(line)) << c.name << ": " << line;
        c.before();
        EXPECT_EQ(grey_pixels_under(box, c.run, device), 0) << c.name << ": nothing of the screen lies under the banner";
    }
}

TEST_F(BannerOverScreens, HelpPagesKeepTheirLinesClearOfTheBanner)
{
    // Every page, the longest ones too: RIGHT turns to the next page at once.
    static int pages_to_turn;
    void (*turn_pages)() = [] {
        for (int turn = 0; turn < pages_to_turn; ++turn)
            harness::press_button(2 + 2 * turn, BUTTON_RIGHT);
    };
    for (int page = 0; page < 5; ++page) {
        pages_to_turn = page;
        run_with_banner(run_help, turn_pages);
        const SDL_Rect box = banner_probe::find_banner(shot);
        ASSERT_GT(box.w, 0) << "page " << page + 1;
        EXPECT_EQ(grey_pixels_under(box, run_help, turn_pages), 0) << "page " << page + 1;
    }
}

TEST_F(BannerOverScreens, TheDriftingSquaresPassBehindTheBanner)
{
    // A row of squares along the bottom edge, standing still, where the
    // banner rises on the title menu.
    for (int i = 1; i <= 20; ++i) {
        Square &s = ridadiz[i];
        s = Square{};
        s.active = 1;
        s.type = 1;
        s.size = 2;
        s.direction = 1;
        s.speed = 0;
        s.image = square_medium_black;
        s.x = (i - 1) * 16;
        s.y = SCREEN_HEIGHT - 16;
    }
    run_with_banner(run_title_menu);
    ASSERT_TRUE(ridadiz[1].active && ridadiz[20].active) << "the squares stayed";
    const SDL_Rect box = banner_probe::find_banner(shot);
    ASSERT_GT(box.w, 0) << "the banner's borders show whole";
    expect_banner_reads(box, "title menu");
}
