// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// MP3 through libmpg123, on the desktop: it finds the frames past any ID3
// or APE tag, decodes them and brings them to the mixer's rate and to stereo
// itself, halving the rate in its synthesis where it can (44.1 kHz). The
// handheld's build uses libmad instead (music/mad_decoder.cpp).
#ifndef TESSEL_INTEGER_DECODERS
#include <mpg123.h>

#include <cstdio>

#include "music/track_decoder.h"

namespace {

class Mp3Decoder final : public TrackDecoder {
public:
    Mp3Decoder(std::FILE *file, mpg123_handle *handle) : TrackDecoder(TRACK_MP3), file(file), handle(handle) {}
    ~Mp3Decoder() override
    {
        mpg123_delete(handle);
        std::fclose(file);
    }

    // The file is read through the decoder's budget.
    static mpg123_ssize_t read_file(void *self, void *to, size_t bytes)
    {
        auto *me = static_cast<Mp3Decoder *>(self);
        const size_t granted = me->budget.take(bytes);
        return granted ? static_cast<mpg123_ssize_t>(std::fread(to, 1, granted, me->file)) : 0;
    }
    static off_t seek_file(void *self, off_t offset, int whence)
    {
        std::FILE *file = static_cast<Mp3Decoder *>(self)->file;
        return fseeko(file, offset, whence) == 0 ? ftello(file) : -1;
    }

    int read(Sint16 *stereo, int frames) override
    {
        const size_t wanted = static_cast<size_t>(frames) * 4;
        size_t filled = 0;
        while (!ended && filled < wanted) {
            size_t got = 0;
            const int result = mpg123_read(handle, reinterpret_cast<unsigned char *>(stereo) + filled,
                                           wanted - filled, &got);
            filled += got;
            if (got > 0)
                budget.sound_reached();
            // A new format is the one allowed below again; anything but that
            // or a full buffer is the end, or a fault the decoder cannot pass.
            if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
                ended = true;
        }
        return static_cast<int>(filled / 4);
    }

    std::FILE *const file;
    mpg123_handle *const handle;

private:
    bool ended = false;
};

}  // namespace

std::unique_ptr<TrackDecoder> open_mp3_decoder(const char *path, int rate)
{
    // A no-op since libmpg123 1.27, needed before it; called once.
    static const int ready = mpg123_init();
    if (ready != MPG123_OK)
        return nullptr;
    std::FILE *file = std::fopen(path, "rb");
    if (!file)
        return nullptr;
    mpg123_handle *handle = mpg123_new(nullptr, nullptr);
    if (!handle) {
        std::fclose(file);
        return nullptr;
    }
    auto decoder = std::make_unique<Mp3Decoder>(file, handle);
    decoder->budget.start(read_allowance(file));
    std::rewind(file);
    // The only output allowed is the mixer's: the decoder converts the rate
    // and turns mono into stereo to reach it. ID3v2 tags are passed over
    // unread (TagLib reads the names), so no tag's size becomes memory.
    long r = 0;
    int channels = 0, encoding = 0;
    if (mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO | MPG123_SKIP_ID3V2, 0) != MPG123_OK ||
        mpg123_format_none(handle) != MPG123_OK ||
        mpg123_format(handle, rate, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK ||
        mpg123_replace_reader_handle(handle, Mp3Decoder::read_file, Mp3Decoder::seek_file, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle, decoder.get()) != MPG123_OK ||
        // Reads up to the first frame: a file without one is no MP3.
        mpg123_getformat(handle, &r, &channels, &encoding) != MPG123_OK ||
        r != rate || encoding != MPG123_ENC_SIGNED_16)
        return nullptr;
    return decoder;
}

#endif
