// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// FLAC through libFLAC's stream decoder, one frame at a time. Its samples
// (4 to 32 bits) are brought to 16 bits here; the rate goes through SDL's
// converter (music/rate_conversion.h). A build without libFLAC plays no
// FLAC, and the scan does not list it.
#include "music/rate_conversion.h"

#ifdef TESSEL_FLAC
#include <FLAC/stream_decoder.h>

#include <cstdio>

namespace {

class FlacDecoder final : public ConvertingDecoder {
public:
    FlacDecoder(std::FILE *file, int rate) : ConvertingDecoder(TRACK_FLAC, rate), file(file) {}
    ~FlacDecoder() override
    {
        if (decoder)
            FLAC__stream_decoder_delete(decoder);
        std::fclose(file);
    }
    std::FILE *const file;
    FLAC__StreamDecoder *decoder = FLAC__stream_decoder_new();

    // The file is read from the start to the end through the decoder's
    // budget; libFLAC is given no seek, which it needs only to seek.
    static FLAC__StreamDecoderReadStatus read_bytes(const FLAC__StreamDecoder *, FLAC__byte to[], size_t *bytes,
                                                    void *self)
    {
        auto *me = static_cast<FlacDecoder *>(self);
        const std::size_t granted = me->budget.take(*bytes);
        *bytes = granted ? std::fread(to, 1, granted, me->file) : 0;
        return *bytes ? FLAC__STREAM_DECODER_READ_STATUS_CONTINUE : FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
    }

    // libFLAC hands each decoded frame here, one array per channel.
    static FLAC__StreamDecoderWriteStatus take_frame(const FLAC__StreamDecoder *, const FLAC__Frame *frame,
                                                     const FLAC__int32 *const channels[], void *self)
    {
        auto *me = static_cast<FlacDecoder *>(self);
        const unsigned count = frame->header.channels, bits = frame->header.bits_per_sample;
        const unsigned blocksize = frame->header.blocksize;
        NativeSound &sound = *me->filling;
        sound.channels = static_cast<int>(count);
        sound.rate = static_cast<int>(frame->header.sample_rate);
        sound.order = FLAC_CHANNELS;
        sound.samples.resize(static_cast<std::size_t>(blocksize) * count);
        Sint16 *out = sound.samples.data();
        for (unsigned i = 0; i < blocksize; ++i)
            for (unsigned c = 0; c < count; ++c) {
                const FLAC__int32 s = channels[c][i];
                *out++ = static_cast<Sint16>(bits > 16 ? s >> (bits - 16) : s * (1 << (16 - bits)));
            }
        me->got_frame = true;
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    }
    static void skip_metadata(const FLAC__StreamDecoder *, const FLAC__StreamMetadata *, void *) {}
    // A damaged frame is passed over, as libFLAC does by itself.
    static void note_error(const FLAC__StreamDecoder *, FLAC__StreamDecoderErrorStatus, void *) {}

protected:
    bool decode_more(NativeSound &sound) override
    {
        filling = &sound;
        got_frame = false;
        while (!got_frame) {
            if (!FLAC__stream_decoder_process_single(decoder))
                return false;
            const FLAC__StreamDecoderState state = FLAC__stream_decoder_get_state(decoder);
            if (state == FLAC__STREAM_DECODER_END_OF_STREAM || state == FLAC__STREAM_DECODER_ABORTED)
                return got_frame;
        }
        return true;
    }

private:
    NativeSound *filling = nullptr;
    bool got_frame = false;
};

}  // namespace

std::unique_ptr<TrackDecoder> open_flac_decoder(const char *path, int rate)
{
    std::FILE *file = std::fopen(path, "rb");
    if (!file)
        return nullptr;
    auto flac = std::make_unique<FlacDecoder>(file, rate);
    flac->budget.start(read_allowance(file));
    std::rewind(file);
    if (!flac->decoder ||
        FLAC__stream_decoder_init_stream(flac->decoder, FlacDecoder::read_bytes, nullptr, nullptr, nullptr, nullptr,
                                         FlacDecoder::take_frame, FlacDecoder::skip_metadata, FlacDecoder::note_error,
                                         flac.get()) != FLAC__STREAM_DECODER_INIT_STATUS_OK ||
        !flac->start())
        return nullptr;
    return flac;
}

bool decoders_play_flac()
{
    return true;
}

#else

std::unique_ptr<TrackDecoder> open_flac_decoder(const char *, int)
{
    return nullptr;
}

bool decoders_play_flac()
{
    return false;
}

#endif
