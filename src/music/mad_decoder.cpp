// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// MP3 through libmad, on the handheld's build (TESSEL_INTEGER_DECODERS):
// libmad decodes in fixed point, where Debian's armel libmpg123 is a
// floating-point build. It gives the track's own rate, which goes through
// SDL's converter (music/rate_conversion.h).
#include "music/rate_conversion.h"

#ifdef TESSEL_INTEGER_DECODERS
#include <mad.h>

#include <cstdio>
#include <cstring>

namespace {

// libmad's samples (fixed point, MAD_F_FRACBITS fraction bits) rounded and
// clipped to 16 bits.
Sint16 to_16_bits(mad_fixed_t sample)
{
    sample += 1L << (MAD_F_FRACBITS - 16);
    if (sample >= MAD_F_ONE)
        sample = MAD_F_ONE - 1;
    else if (sample < -MAD_F_ONE)
        sample = -MAD_F_ONE;
    return static_cast<Sint16>(sample >> (MAD_F_FRACBITS + 1 - 16));
}

class MadDecoder final : public ConvertingDecoder {
public:
    MadDecoder(std::FILE *file, int rate) : ConvertingDecoder(TRACK_MP3, rate), file(file)
    {
        mad_stream_init(&stream);
        mad_frame_init(&frame);
        mad_synth_init(&synth);
    }
    ~MadDecoder() override
    {
        mad_synth_finish(&synth);
        mad_frame_finish(&frame);
        mad_stream_finish(&stream);
        std::fclose(file);
    }

protected:
    bool decode_more(NativeSound &sound) override
    {
        for (;;) {
            if ((!stream.buffer || stream.error == MAD_ERROR_BUFLEN) && !fill_buffer())
                return false;
            if (mad_frame_decode(&frame, &stream) != 0) {
                // Tags, damage and a lost sync are passed over, as is a
                // frame cut by the end of what was read (read on).
                if (stream.error == MAD_ERROR_BUFLEN || MAD_RECOVERABLE(stream.error))
                    continue;
                return false;
            }
            mad_synth_frame(&synth, &frame);
            const mad_pcm &pcm = synth.pcm;
            sound.channels = pcm.channels;
            sound.rate = static_cast<int>(pcm.samplerate);
            sound.samples.resize(static_cast<std::size_t>(pcm.length) * pcm.channels);
            Sint16 *out = sound.samples.data();
            for (unsigned i = 0; i < pcm.length; ++i)
                for (unsigned c = 0; c < pcm.channels; ++c)
                    *out++ = to_16_bits(pcm.samples[c][i]);
            return true;
        }
    }

private:
    // More of the file behind what libmad has not used yet; at the end of
    // the file (or of the budget), MAD_BUFFER_GUARD zero bytes let it
    // decode the last frame.
    bool fill_buffer()
    {
        std::size_t kept = 0;
        if (stream.next_frame) {
            kept = static_cast<std::size_t>(stream.bufend - stream.next_frame);
            std::memmove(buffer, stream.next_frame, kept);
        }
        if (at_end)
            return false;
        const std::size_t granted = budget.take(READ_SIZE - kept);
        std::size_t got = granted ? std::fread(buffer + kept, 1, granted, file) : 0;
        if (got == 0) {
            at_end = true;
            std::memset(buffer + kept, 0, MAD_BUFFER_GUARD);
            got = MAD_BUFFER_GUARD;
        }
        mad_stream_buffer(&stream, buffer, kept + got);
        stream.error = MAD_ERROR_NONE;
        return true;
    }

    static constexpr std::size_t READ_SIZE = 8192;
    std::FILE *file;
    unsigned char buffer[READ_SIZE + MAD_BUFFER_GUARD];
    bool at_end = false;
    mad_stream stream;
    mad_frame frame;
    mad_synth synth;
};

}  // namespace

std::unique_ptr<TrackDecoder> open_mp3_decoder(const char *path, int rate)
{
    std::FILE *file = std::fopen(path, "rb");
    if (!file)
        return nullptr;
    auto decoder = std::make_unique<MadDecoder>(file, rate);
    decoder->budget.start(read_allowance(file));
    std::rewind(file);
    if (!decoder->start())
        return nullptr;
    return decoder;
}

#endif
