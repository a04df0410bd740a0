// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The now-playing banner over play: it never hides a square.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>

#include "core/app.h"
#include "game/game_loop.h"
#include "game/images.h"
#include "game/state.h"
#include "game_support.h"
#include "harness/harness.h"
#include "music/library.h"
#include "music/playback.h"
#include "music_helpers.h"
#include "store/settings.h"

namespace {

constexpr int UP_FRAME = 40;  // the banner of a track started at frame 0 is fully up

class BannerOverPlay : public PlayTest {
protected:
    void TearDown() override
    {
        halt_music();
        settings.music_enabled = 0;
        playlist_count = 0;
        PlayTest::TearDown();
    }
};

}  // namespace

// The mean lightness (0..255) of a box of the picture.
double lightness(SDL_Surface *s, int x, int y, int w, int h, bool ring_only = false)
{
    double sum = 0;
    int count = 0;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            if (ring_only && xx >= x + 2 && xx < x + w - 2 && yy >= y + 2 && yy < y + h - 2)
                continue;
            const harness::Rgb c = harness::pixel(s, xx, yy);
            sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            ++count;
        }
    return sum / count;
}

TEST_F(BannerOverPlay, SquaresUnderTheBannerShowAgainstTheField)
{
    ASSERT_TRUE(audio_open);
    music_test::set_playlist({music_test::game_track("square_dance.mp3")});
    settings.music_enabled = 1;
    harness::reset();
    banner_offset = -1;
    current_track = -1;
    play_next_track();
    // Where the banner stands once it is up: a red square over its names, a
    // black one at its lower edge. Put back at every frame, so play's own
    // start and motion leave them there.
    struct Placed { Uint8 type, size; int x, y; };
    const Placed placed[] = {{TYPE_RED, SIZE_MEDIUM, 236, 218}, {TYPE_BLACK, SIZE_SMALL, 296, 224}};
    SDL_Surface *shot = nullptr;
    harness::on_flip([&](int frame, SDL_Surface *presented) {
        for (int i = 0; i < 2; ++i)
            put_square(1 + i, placed[i].type, placed[i].size, DIR_UP, placed[i].x, placed[i].y, 0);
        if (frame == UP_FRAME)
            shot = SDL_ConvertSurface(presented, presented->format, SDL_SWSURFACE);
    });
    harness::stop_after(UP_FRAME + 1);
    game_mode = MODE_NORMAL;
    EXPECT_THROW(run_game(), harness::FrameLimit);
    ASSERT_NE(shot, nullptr);

    // The banner is up: its names show in the HUD's grey.
    int grey = 0;
    for (int y = SCREEN_HEIGHT - BANNER_HEIGHT; y < SCREEN_HEIGHT; ++y)
        for (int x = SCREEN_WIDTH - BANNER_WIDTH; x < SCREEN_WIDTH; ++x) {
            const harness::Rgb c = harness::pixel(shot, x, y);
            grey += std::abs(c.r - c.g) < 16 && std::abs(c.g - c.b) < 16 && c.g > 100 && c.g < 220;
        }
    EXPECT_GT(grey, 20) << "the title and artist are drawn";
    // Each square is whole, and stands out from what is around it as it
    // would anywhere on the white field.
    for (const Placed &p : placed) {
        const SDL_Surface *image = square_image(p.type, p.size);
        SCOPED_TRACE(p.type == TYPE_RED ? "red" : "black");
        ASSERT_LE(p.y + image->h + 2, SCREEN_HEIGHT) << "the ring around it is on the screen";
        ASSERT_LE(p.x + image->w + 2, SCREEN_WIDTH);
        const double inside = lightness(shot, p.x, p.y, image->w, image->h);
        const double around = lightness(shot, p.x - 2, p.y - 2, image->w + 4, image->h + 4, true);
        EXPECT_GT(around - inside, 100) << "the field, not a dark panel, around it";
    }
    SDL_FreeSurface(shot);
}
