// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Files of gigabytes that hold no sound where it should be: the scan and the
// opening of a track read a bounded part of each (music/read_budget.h), so
// no frame waits on them. The files are sparse: two gigabytes of zeros that
// take no room on the disk, behind the header of a real track or none.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/fixture.h"
#include "music/library.h"
#include "music/read_budget.h"
#include "music/track_decoder.h"
#include "music_helpers.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t TWO_GIGABYTES = 2ULL << 30;
constexpr long long MIB = 1 << 20;

// What this process has read so far, through any file: the kernel's count.
long long bytes_read()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

class LargeFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::boot_sdl();
        reset_every_floor();
        fs::create_directories(folder.root() / "music");
        // A real track's start, then zeros: its sound is found, and its end
        // is searched for in vain.
        const struct { const char *fixture, *name; } tracks[] = {
            {"plain.ogg", "ogg then zeros.ogg"},
            {"comments.flac", "flac then zeros.flac"},
            {"none.mp3", "mp3 then zeros.mp3"},
        };
        for (const auto &t : tracks) {
            const fs::path to = folder.root() / "music" / t.name;
            fs::copy_file(music_test::tag_fixture(t.fixture), to);
            fs::resize_file(to, TWO_GIGABYTES);
            with_sound.push_back(to.string());
        }
        // Nothing but zeros, named as every kind of track; and an ID3v2 tag
        // that says it is 256 MB long.
        for (const char *name : {"zeros.mp3", "zeros.ogg", "zeros.flac", "tag of 256 MB.mp3"}) {
            const fs::path to = folder.root() / "music" / name;
            music_test::touch(to, name[0] == 't' ? std::string("ID3\x04\0\0\x7f\x7f\x7f\x7f", 10) : "");
            fs::resize_file(to, TWO_GIGABYTES);
            without_sound.push_back(to.string());
        }
    }
    harness::DataFolder folder;
    std::vector<std::string> with_sound, without_sound;
};

}  // namespace

TEST_F(LargeFiles, TheScanReadsABoundedPartOfEachFile)
{
    const long long before = bytes_read();
    ASSERT_GE(before, 0) << "the kernel counts what is read";
    testing::internal::CaptureStdout();
    const ScanResult result = scan_media_folder((folder.root() / "music").c_str());
    testing::internal::GetCapturedStdout();
    const long long read = bytes_read() - before;
    EXPECT_EQ(result.tracks_found, 7) << "every file is listed, named after itself where it has no tags";
    EXPECT_FALSE(result.stopped);
    // Each file's budget is its tags and 256 KiB beyond (an Ogg file's
    // comments are given three); the seven files are 14 GB.
    EXPECT_LT(read, 7 * (OGG_TAGS_ALLOWANCE + SEARCH_READ_LIMIT) + MIB) << read;
}

TEST_F(LargeFiles, OpeningATrackReadsABoundedPartAndItsEndComesSoon)
{
    for (const std::string &path : with_sound) {
        SCOPED_TRACE(path);
        const long long before = bytes_read();
        std::unique_ptr<TrackDecoder> track = open_track_decoder(path.c_str(), 22050);
        ASSERT_TRUE(track) << "the sound at its start plays";
        const long long opened = bytes_read() - before;
        EXPECT_LT(opened, OGG_TAGS_ALLOWANCE + SEARCH_READ_LIMIT + MIB) << opened;
        // Played to its end: the sound, then at most a budget of zeros.
        Sint16 stereo[1024 * 2];
        long frames = 0;
        for (int got; (got = track->read(stereo, 1024)) > 0 && frames < 60 * 22050;)
            frames += got;
        EXPECT_LT(frames, 10 * 22050) << "the three-second fixture ends where its sound does";
        EXPECT_LT(bytes_read() - before, 2 * (OGG_TAGS_ALLOWANCE + SEARCH_READ_LIMIT) + MIB);
    }
    for (const std::string &path : without_sound) {
        SCOPED_TRACE(path);
        const long long before = bytes_read();
        EXPECT_FALSE(open_track_decoder(path.c_str(), 22050));
        const long long read = bytes_read() - before;
        EXPECT_LT(read, TAGS_READ_LIMIT + SEARCH_READ_LIMIT + MIB) << read;
    }
}
