// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/track_decoder.h"

#include <cstdio>
#include <cstring>

namespace {

// The first bytes of the sound itself: past an ID3v2 tag, which MP3 files
// start with and a FLAC file may carry in front of its own header too.
bool read_sound_magic(const char *path, char (&magic)[4])
{
    std::FILE *file = std::fopen(path, "rb");
    if (!file)
        return false;
    unsigned char head[10] = {};
    bool ok = std::fread(head, 1, sizeof head, file) == sizeof head;
    if (ok && std::memcmp(head, "ID3", 3) == 0 && head[3] < 0xff && head[4] < 0xff) {
        // The tag's size: four 7-bit bytes, then the header and any footer.
        long size = (head[6] & 0x7f) << 21 | (head[7] & 0x7f) << 14 | (head[8] & 0x7f) << 7 | (head[9] & 0x7f);
        size += 10 + ((head[5] & 0x10) ? 10 : 0);
        ok = std::fseek(file, size, SEEK_SET) == 0 && std::fread(head, 1, 4, file) == 4;
    }
    std::fclose(file);
    std::memcpy(magic, head, sizeof magic);
    return ok;
}

}  // namespace

std::unique_ptr<TrackDecoder> open_track_decoder(const char *path, int rate)
{
    char magic[4];
    if (rate <= 0 || !read_sound_magic(path, magic))
        return nullptr;
    if (std::memcmp(magic, "OggS", 4) == 0)
        return open_vorbis_decoder(path, rate);
    if (std::memcmp(magic, "fLaC", 4) == 0)
        return open_flac_decoder(path, rate);
    // MP3 frames have no magic of their own: libmpg123 looks for them, and
    // gives up on a file that holds none.
    return open_mp3_decoder(path, rate);
}
