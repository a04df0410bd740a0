// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Ogg Vorbis through libvorbisfile on the desktop, and through Tremor, its
// integer-only twin, on the handheld's build (TESSEL_INTEGER_DECODERS):
// the two read alike but for ov_read's arguments. The sound comes at the
// track's own rate and goes through SDL's converter (music/rate_conversion.h).
#include <sys/types.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#ifdef TESSEL_INTEGER_DECODERS
#include <tremor/ivorbisfile.h>
#else
#include <vorbis/vorbisfile.h>
#endif

#include "music/rate_conversion.h"
#include "music/read_budget.h"

namespace {

// Host-order signed 16-bit samples, interleaved.
long read_samples(OggVorbis_File *file, char *bytes, int length, int *section)
{
#ifdef TESSEL_INTEGER_DECODERS
    return ov_read(file, bytes, length, section);
#else
    return ov_read(file, bytes, length, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, section);
#endif
}

class VorbisDecoder final : public ConvertingDecoder {
public:
    VorbisDecoder(std::FILE *stream, int rate) : ConvertingDecoder(TRACK_OGG, rate), stream(stream) {}
    ~VorbisDecoder() override
    {
        ov_clear(&file);
        std::fclose(stream);
    }
    std::FILE *const stream;
    OggVorbis_File file{};

    // The file is read through stdio, the same with both libraries, and
    // through the decoder's budget.
    static size_t read_file(void *to, size_t size, size_t count, void *self)
    {
        auto *me = static_cast<VorbisDecoder *>(self);
        const size_t granted = size ? me->budget.take(size * count) / size : 0;
        return granted ? std::fread(to, size, granted, me->stream) : 0;
    }
    // A stream that cannot seek, to both libraries (which differ in whether
    // they ask a missing seek at all).
    static int no_seek(void *, ogg_int64_t, int) { return -1; }
    static long no_tell(void *) { return -1; }

protected:
    bool decode_more(NativeSound &sound) override
    {
        constexpr int BYTES = 4096;
        for (;;) {
            int section = 0;
            sound.samples.resize(BYTES / 2);
            const long got = read_samples(&file, reinterpret_cast<char *>(sound.samples.data()), BYTES, &section);
            // A hole (lost or damaged pages) is passed over; anything else
            // below 1 is the end, or a fault the decoder cannot pass.
            if (got == OV_HOLE)
                continue;
            if (got <= 0)
                return false;
            const vorbis_info *info = ov_info(&file, section);
            if (!info)
                return false;
            sound.channels = info->channels;
            // A rate past what an int holds is no rate that plays.
            sound.rate = static_cast<int>(std::min<long>(info->rate, INT_MAX));
            sound.samples.resize(static_cast<std::size_t>(got) / 2);
            return true;
        }
    }
};

}  // namespace

std::unique_ptr<TrackDecoder> open_vorbis_decoder(const char *path, int rate)
{
    std::FILE *stream = std::fopen(path, "rb");
    if (!stream)
        return nullptr;
    auto decoder = std::make_unique<VorbisDecoder>(stream, rate);
    decoder->budget.start(read_allowance(stream));
    std::rewind(stream);
    // Read as a stream, from the start to the end, as it plays: without a
    // seek the library does not look for the file's last page at the open
    // (through the whole of a file of damage), nor walk its links, whose
    // headers it leaks when a later one is damaged (libvorbisfile 1.3.7).
    // A chained file's links are met as they come. The file stays the
    // decoder's: the library is given no close.
    const ov_callbacks callbacks = {VorbisDecoder::read_file, VorbisDecoder::no_seek, nullptr, VorbisDecoder::no_tell};
    if (ov_open_callbacks(decoder.get(), &decoder->file, nullptr, 0, callbacks) != 0 || !decoder->start())
        return nullptr;
    return decoder;
}
