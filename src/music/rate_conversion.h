// Sound at a track's own rate and channels, brought to 16-bit stereo at the
// mixer's rate by SDL's own converter (SDL_BuildAudioCVT, SDL_ConvertAudio),
// a chunk at a time. SDL converts in place, and may need a buffer several
// times the chunk's size while it works: SDL 2's converter under
// libsdl1.2-compat needs four times the chunk for 44.1 kHz stereo, where the
// classic library needs none. The buffer is sized by what SDL_BuildAudioCVT
// asks for (len_mult), never by the size of the result.
#pragma once
#include <SDL.h>

#include <vector>

#include "music/track_decoder.h"

// A stretch of a track as its decoder gives it: interleaved 16-bit samples.
struct NativeSound {
    int channels = 0;
    int rate = 0;
    std::vector<Sint16> samples;
};

// The decoders whose library gives the track's own rate (Ogg Vorbis, FLAC).
class ConvertingDecoder : public TrackDecoder {
public:
    ConvertingDecoder(TrackKind kind, int rate) : TrackDecoder(kind), mixer_rate(rate) {}
    int read(Sint16 *stereo, int frames) final;

    // Converts the track's first chunk: false when it holds no sound, or
    // sound SDL cannot convert (a channel count it does not know).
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

    const int mixer_rate;
    SDL_AudioCVT cvt{};
    int channels = 0, rate = 0;  // of the sound the converter is built for
    NativeSound decoded;         // decoded and not yet converted, of one shape
    std::size_t decoded_used = 0;
    NativeSound stretch;         // what the decoder gave last
    NativeSound waiting;         // sound of a new shape, after the rest of the old
    bool decoder_done = false;
    std::vector<Uint8> work;     // the chunk, converted in place
    int converted_bytes = 0, handed_bytes = 0;
};
