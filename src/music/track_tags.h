// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Learning a track's title, artist and length from the tags its file carries
// (the first time it is shown, at the scan, and as it starts), and naming it
// on screen.
#pragma once
#include <string>

#include "core/text_fit.h"
#include "music/library.h"

// What a track's file says of itself, in UTF-8. Empty names and -1 seconds
// where it says nothing.
struct TrackTags {
    std::string title, artist;
    int seconds = -1;
};

// The kinds of file the tags are read from, by extension, whatever its case.
enum TrackKind { TRACK_NONE, TRACK_MP3, TRACK_OGG, TRACK_FLAC };
TrackKind track_kind(const char *path);

// Reads the tags of an MP3 (ID3v2.2, 2.3 or 2.4, then ID3v1 for what that
// left empty), Ogg Vorbis or FLAC file (Vorbis comments), the first value of
// each, and its length. Only a regular file is opened, and without waiting.
// False when there is nothing to read: another kind of file, or one that
// cannot be opened or parsed.
bool read_track_tags(const char *path, TrackTags &tags);

// The title and artist of a track from its tags, or else from its file name
// (the last part of a path of two or more); its length too when the tags
// tell it. A path of another kind, or one without a folder part and no tags,
// keeps the title and artist it has. The path itself is never changed.
void set_track_names(PlaylistEntry &entry);

// What a track is called on screen, as the banner shows it: its title, and
// its artist when that is another name; a name that is the track's file name
// is shown without its extension. Returns how many lines (0..2) it filled.
constexpr int NAME_LINE_SIZE = fitted_size(PATH_TEXT_SIZE);
int track_display_names(const PlaylistEntry &track, char (&lines)[2][NAME_LINE_SIZE]);
