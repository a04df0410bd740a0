// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/read_budget.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// A FLAC file's metadata blocks, from just after "fLaC": each a header of
// four bytes (the last flag, the type, 24 bits of length) and its body.
// Stops at the last block or at a header that cannot be read.
long long flac_metadata_size(std::FILE *file, long long at)
{
    const long long start = at;
    // The format has no more than a few kinds of block; a file of thousands
    // of empty ones is not music.
    for (int block = 0; block < 256 && at - start < TAGS_READ_LIMIT; ++block) {
        unsigned char header[4];
        if (fseeko(file, at, SEEK_SET) != 0 || std::fread(header, 1, 4, file) != 4)
            break;
        at += 4 + (header[1] << 16 | header[2] << 8 | header[3]);
        if (header[0] & 0x80)
            break;
    }
    return at - start;
}

}  // namespace

long long read_allowance(std::FILE *file)
{
    long long tags = 0;
    unsigned char head[10] = {};
    if (fseeko(file, 0, SEEK_SET) == 0 && std::fread(head, 1, sizeof head, file) == sizeof head) {
        long long sound = 0;
        if (std::memcmp(head, "ID3", 3) == 0 && head[3] < 0xff && head[4] < 0xff) {
            // Four 7-bit bytes of size, then the header and any footer.
            sound = (head[6] & 0x7f) << 21 | (head[7] & 0x7f) << 14 | (head[8] & 0x7f) << 7 | (head[9] & 0x7f);
            sound += 10 + ((head[5] & 0x10) ? 10 : 0);
            tags = sound;
            if (fseeko(file, sound, SEEK_SET) != 0 || std::fread(head, 1, 4, file) != 4)
                std::memset(head, 0, 4);
        }
        if (std::memcmp(head, "fLaC", 4) == 0)
            tags += flac_metadata_size(file, sound + 4);
        else if (std::memcmp(head, "OggS", 4) == 0)
            tags += OGG_TAGS_ALLOWANCE;
    }
    return std::min(tags, TAGS_READ_LIMIT) + SEARCH_READ_LIMIT;
}
