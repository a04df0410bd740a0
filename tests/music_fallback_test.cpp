// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/assets.h"
#include "core/data_folders.h"
#include "core/draw.h"
#include "core/input.h"
#include "harness/fixture.h"
#include "music/music_reset.h"
#include "harness/harness.h"
#include "music/library.h"
#include "music_helpers.h"

namespace {

// A white screen with these left-aligned and horizontally centred lines, as a
// person would expect to read them.
struct Line { const char *text; int y; Uint8 mode; };

SDL_Surface *expected_screen(const std::vector<Line> &lines)
{
    SDL_Surface *s = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 255, 255));
    for (const Line &l : lines)
        draw_text(s, l.text, font_arial12, 0, l.y, 0, 0, 0, l.mode);
    return s;
}

int differing_pixels(SDL_Surface *a, SDL_Surface *b)
{
    int count = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (!(harness::pixel(a, x, y) == harness::pixel(b, x, y)))
                ++count;
    return count;
}

class MediaFallback : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        folder.make_own_copy("tessel/music");  // a real folder, so the fallback walks it
        reset_music_state();  // the scan starts from no playlist
    }

    // Runs the scan with a frame hook that keeps each presented frame's
    // difference from the message screen and the scanning screen.
    void scan_and_watch(const char *path)
    {
        const std::string fallback = std::string(start_dir) + "/tessel";
        SDL_Surface *message = expected_screen({
            {"Media path not found! Please read the page 13 of", 10, TEXT_LEFT},
            {"the User Guide for information on how to fix this. ", 20, TEXT_LEFT},
            {"The search will now default to the Tessel folder to", 30, TEXT_LEFT},
            {"find any music.", 40, TEXT_LEFT},
            {media_path, 60, TEXT_HCENTER},
            {"Press any button to continue and restart the scan", 70, TEXT_HCENTER},
        });
        SDL_Surface *scanning = expected_screen({
            {"scanning for media, please wait", 0, TEXT_LEFT},
            {fallback.c_str(), 20, TEXT_LEFT},
        });
        harness::on_flip([&](int, SDL_Surface *shown) {
            frames.push_back({differing_pixels(shown, message), differing_pixels(shown, scanning)});
        });
        testing::internal::CaptureStdout();
        try {
            scan_media_folder(path);
        } catch (...) {
            output = testing::internal::GetCapturedStdout();
            SDL_FreeSurface(message);
            SDL_FreeSurface(scanning);
            throw;
        }
        output = testing::internal::GetCapturedStdout();
        SDL_FreeSurface(message);
        SDL_FreeSurface(scanning);
    }

    struct Frame { int off_message, off_scanning; };
    std::vector<Frame> frames;
    std::string output;
};

}  // namespace

TEST_F(MediaFallback, MissingFolderShowsTheMessageAndAPressScansTheDataFolder)
{
    const char *const missing_paths[] = {"", "/no/such/music", "relative/missing"};
    const std::string data_music = std::string(start_dir) + "/tessel/music/";
    for (const char *missing : missing_paths) {
        SCOPED_TRACE(missing);
        strcpy(media_path, missing);
        playlist_count = 0;
        frames.clear();
        harness::reset();
        harness::at(1, harness::mouse_down(SDL_BUTTON_LEFT, 5, 5));  // a touch does not continue
        harness::press_button(1, BUTTON_B);

        scan_and_watch(media_path);

        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0].off_message, 0) << "the message, exactly";
        EXPECT_EQ(frames[1].off_scanning, 0) << "then the scanning note";
        EXPECT_EQ(playlist_count, 3);
        for (int i = 0; i < playlist_count; ++i) {
            EXPECT_EQ(std::string(playlist[i].path).rfind(data_music, 0), 0u) << playlist[i].path;
            EXPECT_NE(output.find("Found media: " + std::string(playlist[i].path) + "\n"), std::string::npos);
        }
    }
}

TEST_F(MediaFallback, UnreachableDataFolderAsksAgainOnEveryPress)
{
    strcpy(media_path, "/no/such/music");
    strcpy(start_dir, "/no/such/start");
    harness::reset();
    // Each message is an odd frame, each scanning note the even one after it.
    harness::at(1, harness::key_down(SDLK_SPACE));
    harness::at(3, harness::button_down(BUTTON_X));
    harness::at(5, harness::key_down(SDLK_RETURN));
    // Nothing more comes: the fourth message waits for ever.
    EXPECT_THROW(scan_and_watch(media_path), harness::FrameLimit);
    ASSERT_EQ(frames.size(), 7u);
    for (int i = 0; i < 7; i += 2)
        EXPECT_EQ(frames[i].off_message, 0) << i;
    EXPECT_EQ(playlist_count, 0);
}
