// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// A long afternoon of play: the real program loop driven by a restless player
// (random keys, buttons, the stick, the touch screen, the odd window close)
// for a hundred thousand frames, through every menu, games of every mode,
// name entry, the options and the music. Nothing may crash, and the heap must
// not grow once every screen has been seen. The last game it played plays
// again to the end recorded from the replay the game kept of it. (Which games
// it plays depends on when the music's tracks end, in real time on the mixer's
// thread, so the games themselves differ from build to build.)
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include <SDL_mixer.h>

#include "core/app.h"
#include "core/assets.h"
#include "core/core_reset.h"
#include "core/input.h"
#include "core/text_cache.h"
#include "game/watching.h"
#include "game/state.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/heap.h"
#include "music/library.h"
#include "music/music_stream.h"
#include "music/playback.h"
#include "music_helpers.h"
#include "screens/title_menu.h"
#include "store/highscores.h"
#include "store/replay_file.h"
#include "store/settings.h"

namespace {

using harness::heap_in_use;

constexpr int SOAK_FRAMES = 100000;
// By then the player has reached every screen, the media player's and the
// folder browser's among them (first seen some 26,000 frames in), and
// whatever a screen keeps once it has been opened is there.
constexpr int SETTLING_FRAMES = 30000;

// Keys a player reaches for, often the arrows, rarely the way out.
struct Weighted {
    int weight;
    SDLKey key;
};
const Weighted KEYS[] = {
    {30, SDLK_UP}, {30, SDLK_DOWN}, {30, SDLK_LEFT}, {30, SDLK_RIGHT},
    {14, SDLK_d}, {6, SDLK_RETURN}, {10, SDLK_s}, {8, SDLK_w}, {10, SDLK_x},
    {2, SDLK_BACKSPACE}, {5, SDLK_z}, {2, SDLK_TAB}, {3, SDLK_e}, {3, SDLK_r},
    {3, SDLK_v}, {3, SDLK_c}, {1, SDLK_a}, {2, SDLK_ESCAPE}, {1, SDLK_q},
};

// Random input from a fixed seed, scripted a little ahead of the frames as
// they come, so the script itself stays small. Presses last a few frames, so
// speeds and the fast keys are really held; on average one event waits for
// every other frame, so the queue never runs away.
class RestlessPlayer {
public:
    explicit RestlessPlayer(unsigned seed) : rng_(seed)
    {
        for (const Weighted &k : KEYS)
            key_weights_ += k.weight;
    }

    void script_until(int last_frame)
    {
        for (; next_frame_ <= last_frame; next_frame_ += 1 + hold() / 3)
            act(next_frame_);
    }

private:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    int hold() { return between(1, 12); }
    int x() { return between(0, 319); }
    int y() { return between(0, 239); }

    void act(int frame)
    {
        const int roll = between(0, 99);
        if (roll < 55) {
            int pick = between(0, key_weights_ - 1);
            const Weighted *k = KEYS;
            while (pick >= k->weight)
                pick -= (k++)->weight;
            harness::at(frame, harness::key_down(k->key));
            harness::at(frame + hold(), harness::key_up(k->key));
        } else if (roll < 85) {
            const Uint8 button = static_cast<Uint8>(between(0, 18));
            const Uint8 pad = between(0, 99) < 85 ? 0 : 1;
            harness::at(frame, harness::button_down(button, pad));
            harness::at(frame + hold(), harness::button_up(button, pad));
        } else if (roll < 95) {
            harness::at(frame, harness::mouse_motion(x(), y()));
        } else if (roll < 96) {
            harness::tap(frame, x(), y());
        } else if (roll < 97) {
            // the right button, or the wheel a notch either way
            const Uint8 button = static_cast<Uint8>(between(SDL_BUTTON_RIGHT, SDL_BUTTON_WHEELDOWN));
            harness::at(frame, harness::mouse_down(button, x(), y()));
            harness::at(frame + 1, harness::mouse_up(button, x(), y()));
        } else if (roll < 99) {
            // the stick has no events: it is read as it stands
            harness::set_axis(between(0, 1), static_cast<Sint16>(between(-32768, 32767)));
        } else if (between(0, 99) < 30) {
            harness::at(frame, harness::quit_event());
        }
    }

    std::mt19937 rng_;
    int key_weights_ = 0;
    int next_frame_ = 1;
};

}  // namespace

TEST(Soak, HundredThousandFramesOfARestlessPlayer)
{
    harness::boot_sdl();
    reset_every_floor();
    harness::DataFolder folder;
    // A player who has played before, music on, with the game's own tracks.
    const char played_before[12] = {1, 1, 1, 10, 1, 2, 3, 4, 2, 2, 1, 0};
    folder.write("tessel/settings.dat", std::string(played_before, sizeof played_before));
    std::string m3u = "#EXTM3U\n";
    for (const char *track : {"tessel_theme.ogg", "red_alert.mp3", "square_dance.mp3"})
        m3u += music_test::game_track(track) + "\n";
    folder.write("tessel/playlist.m3u", m3u);
    harness::load_assets_for_test();
    harness::set_axis_count(2);  // a stick for the third player

    RestlessPlayer player(20261217);
    player.script_until(30);

    bool played[MODE_THREE_PLAYER + 1] = {};  // no container: the test's own heap stays still
    int track_changes = 0;
    int last_track = current_track;
    harness::on_flip([&](int frame, SDL_Surface *) {
        if (game_running)
            played[game_mode] = true;
        if (current_track != last_track) {
            ++track_changes;
            last_track = current_track;
        }
        player.script_until(frame + 30);
    });
    harness::stop_after(SOAK_FRAMES);

    // The heap is compared between restarts, where no screen holds anything,
    // the track is let go, the fonts are opened afresh and the kept texts let
    // go as a new start would have them (glyph caches fill with every new
    // letter drawn, the text cache with every new text up to its bounds, which
    // its own tests hold it to), and the input scripted ahead is dropped, so
    // neither what the player is doing nor what text happened to show counts.
    int restarts = 0;
    std::size_t settled = 0, at_end = 0;
    try {
        // The program's own loop; a quit starts it again, as the player would.
        for (;;) {
            while (!quit_requested)
                run_title_menu();
            ++restarts;
            stream_track(nullptr);
            current_music = nullptr;
            music_finished = 1;
            open_fonts();
            clear_text_cache();
            harness::drop_events();
            // The core as it starts; the playlist stays, as a new start reads it again.
            reset_core_state();
            at_end = heap_in_use();
            if (settled == 0 && harness::frames() >= SETTLING_FRAMES)
                settled = at_end;
        }
    } catch (const harness::FrameLimit &) {
    }
    harness::on_flip(nullptr);

    std::printf("soak: %d frames, %d restarts, %d track changes\n", harness::frames(), restarts, track_changes);
    std::printf("soak: heap at the first restart after %d frames %zu bytes, at the last restart %zu\n",
                SETTLING_FRAMES, settled, at_end);

    EXPECT_EQ(harness::frames(), SOAK_FRAMES);
    for (int mode = MODE_NORMAL; mode <= MODE_THREE_PLAYER; ++mode)
        EXPECT_TRUE(played[mode]) << "mode " << mode << " was never played";
    EXPECT_GT(track_changes, 20) << "the music was skipped and moved on";
    EXPECT_GT(restarts, 0);
    // Names were entered in both tables, and the options were saved.
    EXPECT_TRUE(folder.exists("tessel/scoresn.dat"));
    EXPECT_TRUE(folder.exists("tessel/scorese.dat"));
    EXPECT_NE(folder.read("tessel/settings.dat"), std::string(played_before, sizeof played_before));

    Replay last;
    std::string error;
    ASSERT_TRUE(load_replay("tessel/replays/last.txt", last, error)) << error;
    EXPECT_GT(last.end.frame, 0);
    quit_requested = 0;
    harness::stop_after(-1);
    const WatchResult watched = watch_replay(last, WatchStop::ESCAPE, nullptr);
    EXPECT_EQ(int(watched.how), int(Watched::REACHED_END)) << watched.frame << ": " << watched.what;

    ASSERT_GT(settled, 0u);
    // Only the sanitizer's count is exact enough to hold to; glibc's is shown.
#ifdef TESSEL_EXACT_HEAP
    EXPECT_LE(at_end, settled) << "the heap grew after every screen had been seen";
#endif
}
