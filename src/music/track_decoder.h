// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// One track's sound, decoded by a library made for its format and handed out
// as 16-bit stereo at the mixer's rate. On the desktop MP3 goes through
// libmpg123, which brings it to that rate itself, and Ogg Vorbis through
// libvorbisfile. The handheld has no floating-point unit: its build
// (TESSEL_INTEGER_DECODERS) decodes MP3 with libmad and Ogg Vorbis with
// Tremor, both in integers. FLAC goes through libFLAC. Whatever comes at the
// track's own rate goes through SDL's own converter (music/rate_conversion.h).
#pragma once
#include <SDL.h>

#include <memory>

#include "music/read_budget.h"
#include "music/track_tags.h"

class TrackDecoder {
public:
    explicit TrackDecoder(TrackKind kind) : kind(kind) {}
    virtual ~TrackDecoder() = default;
    TrackDecoder(const TrackDecoder &) = delete;
    TrackDecoder &operator=(const TrackDecoder &) = delete;

    // Writes up to `frames` frames (left and right) into `stereo`; fewer only
    // at the end of the track or at a fault in the file, and 0 after that.
    // Called on SDL's audio thread.
    virtual int read(Sint16 *stereo, int frames) = 0;

    const TrackKind kind;  // the format found in the file

    // What the decoder may read of the file before it next reaches sound
    // (music/read_budget.h): its reads of the file go through it.
    ReadBudget budget;
};

// Opens the track at `path` for decoding at `rate` frames a second, the kind
// of decoder chosen by what the file holds, not by its name. Null when no
// decoder here reads it, or it holds no sound: such a track does not play.
std::unique_ptr<TrackDecoder> open_track_decoder(const char *path, int rate);

// The decoders, one a file; each returns null on a file it cannot decode.
std::unique_ptr<TrackDecoder> open_mp3_decoder(const char *path, int rate);
std::unique_ptr<TrackDecoder> open_vorbis_decoder(const char *path, int rate);
std::unique_ptr<TrackDecoder> open_flac_decoder(const char *path, int rate);

// True when this build decodes FLAC (libFLAC was found where it was built):
// the scan lists .flac files only then.
bool decoders_play_flac();
