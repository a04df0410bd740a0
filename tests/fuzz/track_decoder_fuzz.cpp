// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// A track's file through its decoder and the conversion to the mixer's
// 16-bit stereo (open_track_decoder and everything the samples pass
// through), as the audio thread reads it. Built twice: track_decoder with
// this build's decoders (the desktop's), and track_decoder_integer with the
// handheld's integer decoders (libmad, Tremor), from this same file.
//
// Input: the file's bytes, whole. The seeds are the edge-rate and
// edge-channel tracks, the damaged chain and the tagged tracks of
// tests/fixtures/ (tools/make_fuzz_corpus.py), their checksums right, so
// that a change to a rate or a channel count reaches the decoder.
//
// Self-contained (no game but the decoders), so the integer build links the
// decoders' sources alone.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "music/track_decoder.h"

namespace {

std::string track_path;

void check(bool promise, const char *what)
{
    if (!promise) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

void remove_track()
{
    unlink(track_path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char pattern[] = "/tmp/tessel-decoder-fuzz-XXXXXX";
    const int fd = mkstemp(pattern);
    check(fd >= 0, "a file for the track");
    close(fd);
    track_path = pattern;
    std::atexit(remove_track);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::FILE *file = std::fopen(track_path.c_str(), "wb");
    check(file && std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0, "the track written");
    std::unique_ptr<TrackDecoder> track = open_track_decoder(track_path.c_str(), 22050);
    if (!track)
        return 0;
    // Asked for as the mixer asks, in pieces of every size; a minute and a
    // half of sound at most, so an input that decodes to hours stays quick.
    static Sint16 stereo[1024 * 2];
    for (int piece = 0; piece < 2000; ++piece) {
        const int wanted = 1 + (piece * 389) % 1024;
        const int got = track->read(stereo, wanted);
        check(got >= 0 && got <= wanted, "no more frames than asked for");
        if (got < wanted) {
            check(track->read(stereo, 256) == 0, "nothing after the end");
            break;
        }
    }
    return 0;
}
