// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Sound at a track's own rate and channels, brought to 16-bit stereo at the
// mixer's rate, a chunk at a time. The channels are mixed down to stereo
// here; the rate goes on the desktop through libspeexdsp's resampler
// (music/resampler.h), where there is none through SDL's own converter
// (SDL_BuildAudioCVT, SDL_ConvertAudio).
//
// Only sound of 1 to 8 channels at 8 to 192 kHz is played: sound of any
// other shape is no music anyone makes, and it is what a damaged header says.
// A track that starts with it holds no sound for the game (it does not
// play, as a file without sound), and one that changes to it ends there.
// So SDL's converter is never asked a ratio it cannot build (the classic
// library adds a halving or doubling filter per factor of two into a table
// of ten, without a bound), and no buffer is sized by a header's numbers.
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

// The shapes of sound played.
constexpr int LOWEST_PLAYED_RATE = 8000, HIGHEST_PLAYED_RATE = 192000;
constexpr int MOST_PLAYED_CHANNELS = 8;
bool sound_shape_plays(int channels, int rate);

// Where each channel of more than two sits: Ogg Vorbis puts the centre
// between left and right, FLAC (as WAVE does) after them.
enum ChannelOrder { VORBIS_CHANNELS, FLAC_CHANNELS };

// A stretch of a track as its decoder gives it: interleaved 16-bit samples.
struct NativeSound {
    int channels = 0;
    int rate = 0;
    ChannelOrder order = VORBIS_CHANNELS;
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
    // sound of a shape that is not played.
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
    void mix_to_stereo(const Sint16 *from, std::size_t frames, Sint16 *to) const;
    bool take_resampled(const Sint16 *stereo, int frames);

    const int mixer_rate;
    SDL_AudioCVT cvt{};                         // the rate, where there is no resampler
    Resampler *resampler = nullptr;    // the rate; null when none is needed
    bool flushed = false;                      // the resampler's last sound is out
    int channels = 0, rate = 0;  // of the sound the converter is built for
    ChannelOrder order = VORBIS_CHANNELS;
    NativeSound decoded;         // decoded and not yet converted, of one shape
    std::size_t decoded_used = 0;
    NativeSound stretch;         // what the decoder gave last
    NativeSound waiting;         // sound of a new shape, after the rest of the old
    bool decoder_done = false;
    std::vector<Uint8> work;         // the chunk in stereo, converted in place
    std::vector<Sint16> resampled;   // the chunk at the mixer's rate
    const Sint16 *ready = nullptr;   // the converted chunk, stereo frames
    int ready_frames = 0, handed_frames = 0;
};
