// Replays: a game recorded, written, read back and played again is the same
// game; a changed frame shows where the game parts from the recording.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/random.h"
#include "game/replay.h"
#include "game/state.h"
#include "harness/harness.h"
#include "screens_support.h"
#include "store/replay_file.h"

namespace {

class ReplayTest : public ScreenTest {};

// Restless play input from a seed, for the first `frames` frames.
void script_play(unsigned seed, int frames)
{
    std::mt19937 rng(seed);
    auto between = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    const SDLKey keys[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_d, SDLK_s, SDLK_w, SDLK_z, SDLK_v};
    for (int frame = 1; frame < frames; frame += between(1, 6)) {
        const int roll = between(0, 99);
        if (roll < 80) {
            const SDLKey key = keys[between(0, 8)];
            harness::at(frame, harness::key_down(key));
            harness::at(frame + between(1, 20), harness::key_up(key));
        } else {
            harness::at(frame, harness::mouse_motion(between(0, 319), between(0, 239)));
        }
    }
    harness::press_key(frames, SDLK_ESCAPE);
}

}  // namespace

TEST_F(ReplayTest, SmokeRecordAndWatch)
{
    for (Uint8 mode : {MODE_NORMAL, MODE_EXTENDED, MODE_TWO_PLAYER}) {
        fresh_run();
        game_mode = mode;
        script_play(mode, 600);
        harness::stop_after(1200);
        ASSERT_TRUE(play_recorded_game());
        harness::stop_after(-1);
        const Replay recorded = last_replay;
        const std::string text = replay_text(recorded);
        Replay read;
        std::string error;
        ASSERT_TRUE(read_replay_text(text, read, error)) << error;
        EXPECT_EQ(replay_text(read), text);
        fresh_run();
        harness::stop_after(1200);
        const WatchResult watched = watch_replay(read, WatchStop::ESCAPE, "REPLAY");
        EXPECT_EQ(int(watched.how), int(Watched::REACHED_END)) << watched.frame << " " << watched.what;
        std::printf("%d frames, score %d\n", recorded.end.frame, recorded.end.score);
    }
}
