// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Damaged tracks (tests/fixtures/damaged/, made by
// tools/make_rate_fixtures.py) play what they can and hold nothing after:
// under the sanitizers, a leak fails the run at its end.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "music/track_decoder.h"

TEST(DamagedTracks, AChainWhoseSecondLinkIsDamagedPlaysItsFirstLink)
{
    // Opened with a seek, libvorbisfile refused the file and leaked the list
    // of its links' serial numbers; read as a stream, it plays its first
    // link (a tenth of a second) and ends where the second starts.
    const char *path = TESSEL_SOURCE_DIR "/tests/fixtures/damaged/chain-second-link-at-0-hz.ogg";
    for (int open = 0; open < 3; ++open) {
        std::unique_ptr<TrackDecoder> track = open_track_decoder(path, 22050);
        ASSERT_TRUE(track);
        Sint16 stereo[256 * 2];
        long frames = 0;
        for (int got; (got = track->read(stereo, 256)) > 0 && frames < 22050;)
            frames += got;
        EXPECT_NEAR(frames, 2205, 70);
    }
}
