// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// MP3 through libmpg123, on the desktop: it finds the frames past any ID3
// or APE tag, decodes them and brings them to the mixer's rate and to stereo
// itself, halving the rate in its synthesis where it can (44.1 kHz). The
// handheld's build uses libmad instead (music/mad_decoder.cpp).
#ifndef TESSEL_INTEGER_DECODERS
#include <mpg123.h>

#include "music/track_decoder.h"

namespace {

class Mp3Decoder final : public TrackDecoder {
public:
    explicit Mp3Decoder(mpg123_handle *handle) : TrackDecoder(TRACK_MP3), handle(handle) {}
    ~Mp3Decoder() override { mpg123_delete(handle); }

    int read(Sint16 *stereo, int frames) override
    {
        const size_t wanted = static_cast<size_t>(frames) * 4;
        size_t filled = 0;
        while (!ended && filled < wanted) {
            size_t got = 0;
            const int result = mpg123_read(handle, reinterpret_cast<unsigned char *>(stereo) + filled,
                                           wanted - filled, &got);
            filled += got;
            // A new format is the one allowed below again; anything but that
            // or a full buffer is the end, or a fault the decoder cannot pass.
            if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
                ended = true;
        }
        return static_cast<int>(filled / 4);
    }

private:
    mpg123_handle *handle;
    bool ended = false;
};

}  // namespace

std::unique_ptr<TrackDecoder> open_mp3_decoder(const char *path, int rate)
{
    // A no-op since libmpg123 1.27, needed before it; called once.
    static const int ready = mpg123_init();
    if (ready != MPG123_OK)
        return nullptr;
    mpg123_handle *handle = mpg123_new(nullptr, nullptr);
    if (!handle)
        return nullptr;
    // The only output allowed is the mixer's: the decoder converts the rate
    // and turns mono into stereo to reach it.
    long r = 0;
    int channels = 0, encoding = 0;
    if (mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO, 0) != MPG123_OK ||
        mpg123_format_none(handle) != MPG123_OK ||
        mpg123_format(handle, rate, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK ||
        mpg123_open(handle, path) != MPG123_OK ||
        // Reads up to the first frame: a file without one is no MP3.
        mpg123_getformat(handle, &r, &channels, &encoding) != MPG123_OK ||
        r != rate || encoding != MPG123_ENC_SIGNED_16) {
        mpg123_delete(handle);
        return nullptr;
    }
    return std::make_unique<Mp3Decoder>(handle);
}

#endif
