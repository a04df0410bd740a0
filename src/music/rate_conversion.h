// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Sound at a track's own rate and channels, brought to 16-bit stereo at the
// mixer's rate, a chunk at a time. The channels go through SDL's own
// converter (SDL_BuildAudioCVT, SDL_ConvertAudio), the rate on the desktop
// through libspeexdsp's resampler (music/resampler.h).
//
// The handheld's build leaves the rate to SDL's converter as well, as the
// handheld always did: it halves and doubles in integers, exact for 44.1 and
// 11.025 kHz, and the classic SDL 1.2 converts no other ratio (it leaves the
// rest: a 48 kHz track plays 8 % slow there).
//
// SDL converts in place and may need a buffer several times the chunk's size
// while it works: SDL 2's converter under libsdl1.2-compat needs four times
// the chunk to halve 44.1 kHz stereo, where the classic library needs none.
// The buffer is sized by what SDL_BuildAudioCVT asks for (len_mult), never by
// the size of the result: SDL_mixer 1.2's MP3 decoder converts in a buffer
// of fixed size and wrote past it on libsdl1.2-compat.
#pragma once
#include <SDL.h>

#include <vector>

#include "music/resampler.h"
#include "music/track_decoder.h"

// A stretch of a track as its decoder gives it: interleaved 16-bit samples.
struct NativeSound {
    int channels = 0;
    int rate = 0;
    std::vector<Sint16> samples;
};

// The decoders whose library gives the track's own rate (Ogg Vorbis, FLAC,
// and MP3 through libmad).
class ConvertingDecoder : public TrackDecoder {
public:
    ConvertingDecoder(TrackKind kind, int rate) : TrackDecoder(kind), mixer_rate(rate) {}
    ~ConvertingDecoder() override;
    int read(Sint16 *stereo, int frames) final;

    // Converts the track's first chunk: false when it holds no sound, or
    // sound that cannot be converted (a channel count SDL does not know).
    bool start() { return convert_chunk(); }

protected:
    // Appends the next stretch of the track to `sound.samples`, with its
    // channels and rate; false at the end of the track or at a fault.
    virtual bool decode_more(NativeSound &sound) = 0;

private:
    bool convert_chunk();
    void decode_chunk();
    std::size_t decoded_frames() const;
    bool build_converter(int channels, int rate);
    bool take_resampled(const Sint16 *stereo, int frames);

    const int mixer_rate;
    SDL_AudioCVT cvt{};                         // the channels (and the rate on the handheld)
    Resampler *resampler = nullptr;    // the rate; null when none is needed
    bool flushed = false;                      // the resampler's last sound is out
    int channels = 0, rate = 0;  // of the sound the converter is built for
    NativeSound decoded;         // decoded and not yet converted, of one shape
    std::size_t decoded_used = 0;
    NativeSound stretch;         // what the decoder gave last
    NativeSound waiting;         // sound of a new shape, after the rest of the old
    bool decoder_done = false;
    std::vector<Uint8> work;         // the chunk, converted in place
    std::vector<Sint16> resampled;   // the chunk at the mixer's rate
    const Sint16 *ready = nullptr;   // the converted chunk, stereo frames
    int ready_frames = 0, handed_frames = 0;
};
