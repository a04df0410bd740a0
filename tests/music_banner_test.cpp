// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app.h"
#include "banner_probe.h"
#include "core/assets.h"
#include "program/loading.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "music/library.h"
#include "music/playback.h"
#include "music_helpers.h"
#include "store/settings.h"

namespace {

// Plays tracks through frames drawn the way the menus draw them and checks the now-playing banner:
// its rise, stay and sinking, when it is hidden, and the text it shows. The fixture's frame()
// advances one frame and reports banner_offset beside the row where the border really shows, so
// each test can compare the state with the pixels. Tests share the game's globals (banner_offset,
// current_track, settings), hence they set the ones they depend on before play_next_track() starts
// a track. PROBE_X is the one column searched for the border.
constexpr int PROBE_X = SCREEN_WIDTH - BANNER_WIDTH + 97;  // right of the title and artist texts

class NowPlaying : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        settings.music_enabled = 1;
        music_test::set_playlist({music_test::game_track("square_dance.mp3")});
        // Column 97, row 16 of the bars sheet gives the border's colour in the probed column. It
        // must differ from white, the colour frame() clears to, or banner_top_row() would take the
        // bare background for the banner.
        border = harness::pixel(bars, PROBE_X - (SCREEN_WIDTH - BANNER_WIDTH), 16);
        ASSERT_FALSE(border == white);
        ASSERT_FALSE((border == harness::Rgb{255, 0, 255}));
    }
    void TearDown() override { reset_every_floor(); }

    struct Frame { Uint32 since_start; int offset; int top_row; };  // top_row -1: not drawn

    // One frame as the menus draw it: pace, clear, music duties, present.
    Frame frame()
    {
        SDL_framerateDelay(&frame_manager);
        // Clearing wipes the last frame's banner; otherwise a sinking banner would leave its old
        // border above the new one and banner_top_row() would find that.
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
        keep_music_playing();
        if (settings.music_enabled == 1)
            draw_now_playing(BANNER_FROM_BOTTOM);
        present_frame();
        return {harness::ticks() - track_start_ticks, banner_offset, banner_top_row()};
    }

    // The row where the banner's top border shows, or -1.
    int banner_top_row()
    {
        // Searched from the top down, so the first match is the highest row of the border's
        // colour, and rows above the banner's full height are never looked at.
        for (int y = SCREEN_HEIGHT - BANNER_HEIGHT; y < SCREEN_HEIGHT; ++y)
            if (harness::pixel(screen, PROBE_X, y) == border)
                return y;
        return -1;
    }

    harness::Rgb border{};
    const harness::Rgb white{255, 255, 255};
};

}  // namespace

TEST_F(NowPlaying, RisesStaysFourSecondsThenSinksFrameByFrame)
{
    banner_offset = -1;  // where the last banner left it
    harness::reset();
    play_next_track();
    std::vector<Frame> frames;
    while (harness::ticks() < 7000)
        frames.push_back(frame());

    // Index of the first frame at or past 4000 ms; -1 until one comes.
    int first_sinking = -1;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame &f = frames[i];
        SCOPED_TRACE(testing::Message() << "frame " << i << " at " << f.since_start << " ms");
        if (f.since_start < 4000) {
            // One pixel a frame, starting from -1: frame 0 gives 0, frame 1 gives 1, and the count
            // then stops at BANNER_HEIGHT.
            EXPECT_EQ(f.offset, std::min<int>(static_cast<int>(i), BANNER_HEIGHT));
        } else {
            if (first_sinking < 0)
                first_sinking = static_cast<int>(i);
            // The first frame past four seconds still has the full height, the next is one lower,
            // and so on down to -1, where it rests.
            EXPECT_EQ(f.offset, std::max(BANNER_HEIGHT - (static_cast<int>(i) - first_sinking), -1));
        }
        // An offset of 3 puts the border on the third row from the bottom; at 0 and -1 nothing is
        // drawn.
        EXPECT_EQ(f.top_row, f.offset > 0 ? SCREEN_HEIGHT - f.offset : -1);
    }
    // Without a frame past four seconds the sinking branch above would have checked nothing.
    ASSERT_GT(first_sinking, 0);
    EXPECT_EQ(frames.back().offset, -1);

    // The next track's banner rises from where this one ended.
    play_next_track();
    EXPECT_EQ(frame().offset, 0);
    EXPECT_EQ(frame().offset, 1);
}

TEST_F(NowPlaying, HiddenFromTheSixthSecondWhereverItIs)
{
    harness::reset();
    banner_offset = 0;
    play_next_track();
    for (int i = 0; i < BANNER_HEIGHT + 5; ++i)
        frame();
    ASSERT_EQ(banner_offset, BANNER_HEIGHT);
    ASSERT_EQ(banner_top_row(), SCREEN_HEIGHT - BANNER_HEIGHT);

    // Waits out what is left of six seconds since the track started. Less than that must have
    // passed already, since SDL_Delay takes an unsigned count.
    SDL_Delay(6000 - (harness::ticks() - track_start_ticks));  // a long stall
    const Frame late = frame();
    // The offset is still at full height, so it is the time that hides the banner and not its
    // having sunk.
    EXPECT_EQ(late.offset, BANNER_HEIGHT);
    EXPECT_EQ(late.top_row, -1);
    // The bottom row is checked over the banner's whole width, because banner_top_row() looks at a
    // single column.
    for (int x = SCREEN_WIDTH - BANNER_WIDTH; x < SCREEN_WIDTH; ++x)
        EXPECT_TRUE(harness::pixel(screen, x, SCREEN_HEIGHT - 1) == white) << x;
}

TEST_F(NowPlaying, NotDrawnWhileMusicIsOff)
{
    harness::reset();
    play_next_track();
    settings.music_enabled = 0;
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(frame().top_row, -1);
}

TEST_F(NowPlaying, TheLoadingScreenHasNoBanner)
{
    // A track that has just started, as when the loading sequence is shown.
    harness::reset();
    banner_offset = BANNER_HEIGHT;
    play_next_track();
    std::vector<int> rows;
    // Records the offset at each flip while the loading sequence runs.
    harness::on_flip([&](int, SDL_Surface *) { rows.push_back(banner_offset); });
    free_images_and_samples();
    load_assets();
    EXPECT_GT(rows.size(), 9u) << "the logo with the bar drawn as it grows, two splashes";
    for (int offset : rows)
        EXPECT_EQ(offset, BANNER_HEIGHT) << "the banner never moved";
    EXPECT_EQ(frame().top_row, -1) << "six seconds of loading later it has no reason to show";
}

namespace {

// Frames enough for the banner of a track just started to be fully up.
constexpr int FULLY_UP = BANNER_HEIGHT + 5;

}  // namespace

TEST_F(NowPlaying, TitleAndArtistReadOnLinesOfTheirOwn)
{
    harness::reset();
    play_next_track();
    const PlaylistEntry &track = playlist[current_track];
    // With equal texts the two searches below would find the same ink and could not tell the lines
    // apart.
    ASSERT_STRNE(track.title, track.artist) << "the track has a tag";
    for (int i = 0; i < FULLY_UP; ++i)
        frame();
    const SDL_Rect box = banner_probe::find_banner(screen);
    ASSERT_GT(box.w, 0);
    const auto title = banner_probe::find_text(screen, box, track.title);
    const auto artist = banner_probe::find_text(screen, box, track.artist);
    ASSERT_EQ(title.size(), 1u) << track.title;
    ASSERT_EQ(artist.size(), 1u) << track.artist;
    // Not one row holds ink of both.
    const int title_last = title[0].y + banner_probe::ink_rows(track.title).last;
    // ink_rows counts from the top of the text, so adding y gives screen rows: ink starting at row
    // 2 of a text at y 40 starts on row 42.
    const int artist_first = artist[0].y + banner_probe::ink_rows(track.artist).first;
    EXPECT_LT(title_last, artist_first);
    EXPECT_EQ(banner_probe::ink_bands(screen, box), 2);
}

TEST_F(NowPlaying, AFileWithoutTagsShowsItsNameOnce)
{
    struct Case { const char *file; const char *shown; };
    const Case cases[] = {
        {"red_alert.mp3", "red_alert"},      // an MP3 file without a tag
        {"plain.ogg", "plain"},              // an Ogg file without comments
    };
    for (const Case &c : cases) {
        // The first letter picks the folder: names starting with r come from the game's music,
        // others from the tag fixtures.
        const std::string path = c.file[0] == 'r' ? music_test::game_track(c.file) : music_test::tag_fixture(c.file);
        music_test::set_playlist({path});
        harness::reset();
        // From -1 the next track is entry 0, in the second round of the loop too.
        current_track = -1;
        play_next_track();
        ASSERT_EQ(current_track, 0) << c.file;
        for (int i = 0; i < FULLY_UP; ++i)
            frame();
        const SDL_Rect box = banner_probe::find_banner(screen);
        ASSERT_GT(box.w, 0) << c.file;
        EXPECT_EQ(banner_probe::find_text(screen, box, c.shown).size(), 1u) << c.file;
        // "red_alert" is also the beginning of "red_alert.mp3", so finding the short name alone
        // would not prove that the ending is gone.
        EXPECT_TRUE(banner_probe::find_text(screen, box, c.file).empty()) << c.file;
        EXPECT_EQ(banner_probe::ink_bands(screen, box), 1) << c.file;
        EXPECT_EQ(std::string(playlist[0].path), path) << "the path stays";
    }
}

TEST_F(NowPlaying, ANameTooLongForTheBannerEndsInDots)
{
    const std::string name = "A Name Much Too Long For The Little Banner";
    const std::filesystem::path file = std::filesystem::path("music") / (name + ".ogg");
    std::filesystem::create_directories(file.parent_path());
    // The copied file has no comments, so the banner has to fall back on this long file name.
    std::filesystem::copy_file(music_test::tag_fixture("plain.ogg"), file);
    music_test::set_playlist({file.string()});
    harness::reset();
    current_track = -1;
    play_next_track();
    ASSERT_EQ(current_track, 0);
    for (int i = 0; i < FULLY_UP; ++i)
        frame();
    const SDL_Rect box = banner_probe::find_banner(screen);
    ASSERT_GT(box.w, 0);
    // The longest beginning of the name that shows with the dots after it.
    std::size_t shown = 0;
    // Tries the longest beginning first, from all 42 characters down, so the first match is the
    // most the banner shows; k = 11 looks for "A Name Much...".
    for (std::size_t k = name.size(); k > 0 && !shown; --k)
        if (banner_probe::find_text(screen, box, (name.substr(0, k) + "...").c_str()).size() == 1)
            shown = k;
    EXPECT_GE(shown, 10u) << "as much of the name as fits";
    EXPECT_LT(shown, name.size());
    EXPECT_NE(name[shown - 1], ' ') << "the dots follow a letter";
    EXPECT_EQ(banner_probe::ink_bands(screen, box), 1);
    EXPECT_EQ(std::string(playlist[0].path), file.string());
}
