// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The browser build reads no tags (TagLib has no build for it): its tracks
// are the game's own, and each is named after its file, without a length.
#include "music/track_tags.h"

bool read_track_tags(const char *, TrackTags &tags)
{
    tags = TrackTags{};
    return false;
}
