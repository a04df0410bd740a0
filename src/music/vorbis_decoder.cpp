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

// The file is read through stdio, the same with both libraries.
size_t read_file(void *to, size_t size, size_t count, void *file)
{
    return std::fread(to, size, count, static_cast<std::FILE *>(file));
}
int seek_file(void *file, ogg_int64_t offset, int whence)
{
    return fseeko(static_cast<std::FILE *>(file), static_cast<off_t>(offset), whence);
}
int close_file(void *file)
{
    return std::fclose(static_cast<std::FILE *>(file));
}
long tell_file(void *file)
{
    return static_cast<long>(ftello(static_cast<std::FILE *>(file)));
}

class VorbisDecoder final : public ConvertingDecoder {
public:
    explicit VorbisDecoder(int rate) : ConvertingDecoder(TRACK_OGG, rate) {}
    ~VorbisDecoder() override { ov_clear(&file); }
    OggVorbis_File file{};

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
    auto decoder = std::make_unique<VorbisDecoder>(rate);
    const ov_callbacks callbacks = {read_file, seek_file, close_file, tell_file};
    // On success the library owns the stream and closes it with ov_clear.
    if (ov_open_callbacks(stream, &decoder->file, nullptr, 0, callbacks) != 0) {
        std::fclose(stream);
        // ov_clear of a file that never opened is safe in both libraries.
        return nullptr;
    }
    if (!decoder->start())
        return nullptr;
    return decoder;
}
