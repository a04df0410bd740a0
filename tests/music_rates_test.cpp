// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Tracks at the edges of the rates and channel counts the player plays
// (tests/fixtures/rates/, made by tools/make_rate_fixtures.py), decoded as
// the mixer takes them: each plays for its own length, or is passed by as a
// file that holds no sound. Run on the classic SDL 1.2 here and on
// libsdl1.2-compat by ctest (music_rates.compat), whose converters differ.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/heap.h"
#include "music/rate_conversion.h"
#include "music/resampler.h"
#include "music/track_decoder.h"

namespace {

using harness::heap_in_use;

constexpr int MIXER_RATE = 22050;

struct RateFixture {
    std::string path, name;
    bool flac;
    int rate, channels;
};

// "ogg-RATE-Nch.ogg", "flac-RATE-Nch.flac".
std::vector<RateFixture> rate_fixtures()
{
    std::vector<RateFixture> found;
    for (const auto &entry : std::filesystem::directory_iterator(TESSEL_SOURCE_DIR "/tests/fixtures/rates")) {
        RateFixture f{entry.path().string(), entry.path().filename().string(), false, 0, 0};
        char kind[8] = {};
        if (std::sscanf(f.name.c_str(), "%4[a-z]-%d-%dch", kind, &f.rate, &f.channels) != 3)
            continue;
        f.flac = std::string(kind) == "flac";
        found.push_back(f);
    }
    return found;
}

bool on_classic_sdl()
{
    // libsdl1.2-compat calls itself 1.2.50 and later.
    return SDL_Linked_Version()->patch < 50;
}

// Where the build has no resampler (the handheld's), the rate is SDL's to
// convert, and the classic library's converter only halves and doubles:
// other ratios play at the speed of the power of two it reaches, within a
// factor of two of their own.
bool plays_at_its_own_speed(int rate)
{
    Resampler *resampler = start_resampler(48000, MIXER_RATE);
    const bool resamples = resampler != nullptr;
    stop_resampler(resampler);
    if (resamples || !on_classic_sdl())
        return true;
    int r = rate;
    while (r < MIXER_RATE)
        r *= 2;
    while (r > MIXER_RATE && r % 2 == 0)
        r /= 2;
    return r == MIXER_RATE;
}

struct Played {
    long frames = 0;
    bool left = false, right = false;  // any sample not silent on that side
};

Played play_whole(TrackDecoder &track)
{
    Played played;
    Sint16 stereo[256 * 2];
    // A tenth of a second is 2205 frames; ten seconds is far past any fixture.
    for (int got; played.frames < 10 * MIXER_RATE && (got = track.read(stereo, 256)) > 0;) {
        played.frames += got;
        for (int i = 0; i < got; ++i) {
            played.left = played.left || stereo[2 * i] != 0;
            played.right = played.right || stereo[2 * i + 1] != 0;
        }
    }
    return played;
}

}  // namespace

TEST(MusicRates, EveryEdgeRateAndChannelCountPlaysAtItsLengthOrIsPassedBy)
{
    // Run by ctest for libsdl1.2-compat: on any other library it tests nothing new.
    const char *library = std::getenv("TESSEL_TEST_SDL");
    if (library && std::string(library) == "compat") {
        ASSERT_FALSE(on_classic_sdl()) << "libsdl1.2-compat is not installed";
    }
    const std::vector<RateFixture> fixtures = rate_fixtures();
    ASSERT_GE(fixtures.size(), 30u) << "tools/make_rate_fixtures.py makes them";
    int played_files = 0, passed_by = 0;
    for (const RateFixture &f : fixtures) {
        SCOPED_TRACE(f.name);
        const bool decodable = !f.flac || decoders_play_flac();
        const bool plays = decodable && f.channels >= 1 && f.channels <= 8 && f.rate >= 8000 && f.rate <= 192000;
        std::unique_ptr<TrackDecoder> track = open_track_decoder(f.path.c_str(), MIXER_RATE);
        ASSERT_EQ(track != nullptr, plays);
        if (!track) {
            ++passed_by;
            continue;
        }
        ++played_files;
        // Every file that plays holds a tenth of a second: 2205 frames at the
        // mixer's rate, give or take the converters' edges.
        const Played played = play_whole(*track);
        if (plays_at_its_own_speed(f.rate)) {
            EXPECT_NEAR(played.frames, MIXER_RATE / 10, MIXER_RATE / 10 * 3 / 100 + 32);
        } else {
            EXPECT_GT(played.frames, MIXER_RATE / 20);
            EXPECT_LT(played.frames, MIXER_RATE / 5);
        }
        // Every channel count comes out on both sides.
        EXPECT_TRUE(played.left);
        EXPECT_TRUE(played.right);
    }
    EXPECT_GE(played_files, 10);
    EXPECT_GE(passed_by, 10);
}

TEST(MusicRates, AnOpenTrackHoldsLittleWhateverItsHeaderSays)
{
    // A track at 1 Hz once had the resampler's buffer sized 1024 x 22050 / 1
    // frames (87 MB). Every buffer is sized by the game's own bounds now: the
    // lowest rate played, the most channels, the chunk.
    for (const RateFixture &f : rate_fixtures()) {
        SCOPED_TRACE(f.name);
        const std::size_t before = heap_in_use();
        std::unique_ptr<TrackDecoder> track = open_track_decoder(f.path.c_str(), MIXER_RATE);
        Sint16 stereo[256 * 2];
        if (track)
            track->read(stereo, 256);
        const long long held = static_cast<long long>(heap_in_use()) - static_cast<long long>(before);
        EXPECT_LT(held, 2LL << 20) << held;
    }
}
