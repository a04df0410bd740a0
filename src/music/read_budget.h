// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// How much of a track's file may be read before its sound is reached. The
// scan reads the tags and the length, and the player opens a track, on the
// main thread, between two frames: a file that holds no sound where it
// should (a damaged header, gigabytes of zeros) must not keep a reader
// searching it. Every reader of a track's file (TagLib, the decoders) reads
// through a budget: the size of the tags that lead the file, as their own
// headers give it (an MP3's ID3v2 tag, a FLAC file's metadata, with the
// pictures they carry; at most 16 MiB), and 256 KiB beyond. A reader whose
// budget is spent meets the end of the file. A decoder's budget is renewed
// to 256 KiB whenever it reaches sound, so a long track plays to its end,
// while a stretch of damage is passed over only that far: the audio thread
// never reads more than that between two pieces of sound.
#pragma once
#include <cstddef>
#include <cstdio>

constexpr long long SEARCH_READ_LIMIT = 256LL << 10;
constexpr long long TAGS_READ_LIMIT = 16LL << 20;
// The comments of an Ogg file (where a picture may be) have no size in one
// header: they are given this much.
constexpr long long OGG_TAGS_ALLOWANCE = 3LL << 20;

// What may be read of `file` before its sound: the size of its leading
// tags (at most TAGS_READ_LIMIT) and SEARCH_READ_LIMIT. Reads at most a
// kilobyte or so to find out, and leaves the file where it may.
long long read_allowance(std::FILE *file);

struct ReadBudget {
    long long left = SEARCH_READ_LIMIT;

    void start(long long bytes) { left = bytes; }
    // How many of `wanted` bytes may be read now; they are counted as read.
    std::size_t take(std::size_t wanted)
    {
        const std::size_t granted =
            left <= 0 ? 0 : static_cast<unsigned long long>(left) < wanted ? static_cast<std::size_t>(left) : wanted;
        left -= static_cast<long long>(granted);
        return granted;
    }
    void sound_reached() { left = SEARCH_READ_LIMIT; }
};
