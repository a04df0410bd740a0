// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/track_tags.h"

#include <cstring>
#include <initializer_list>
#include <strings.h>

#include "core/utf8_text.h"

namespace {

// The last non-empty part between "/"s, when the path has two or more.
void name_after_file(PlaylistEntry &entry)
{
    const char *last = nullptr;
    int parts = 0;
    for (const char *p = entry.path; *p; ++p)
        if (*p != '/' && (p == entry.path || p[-1] == '/')) {
            last = p;
            ++parts;
        }
    if (parts < 2)
        return;
    const std::size_t length = std::strcspn(last, "/");
    std::memcpy(entry.title, last, length);
    entry.title[length] = '\0';
    std::memcpy(entry.artist, entry.title, length + 1);
}

void copy_name(char (&field)[PATH_TEXT_SIZE], const std::string &name)
{
    copy_whole_characters(field, sizeof field, name.c_str());
}

// A name taken from the file name is shown without its extension.
void copy_display_name(const char *name, const char *path, char *line)
{
    std::strncpy(line, name, NAME_LINE_SIZE - 1);
    line[NAME_LINE_SIZE - 1] = '\0';
    const char *slash = std::strrchr(path, '/');
    const char *file_name = slash ? slash + 1 : path;
    char *dot = std::strrchr(line, '.');
    if (std::strcmp(line, file_name) == 0 && dot && dot != line)
        *dot = '\0';
}

}  // namespace

TrackKind track_kind(const char *path)
{
    const char *dot = std::strrchr(path, '.');
    if (!dot || std::strchr(dot, '/'))
        return TRACK_NONE;
    if (strcasecmp(dot, ".mp3") == 0)
        return TRACK_MP3;
    if (strcasecmp(dot, ".ogg") == 0)
        return TRACK_OGG;
    if (strcasecmp(dot, ".flac") == 0)
        return TRACK_FLAC;
    return TRACK_NONE;
}


int track_display_names(const PlaylistEntry &track, char (&lines)[2][NAME_LINE_SIZE])
{
    int count = 0;
    for (const char *name : {track.title, track.artist}) {
        if (!name[0])
            continue;
        copy_display_name(name, track.path, lines[count]);
        // A title and artist that are one file name show once.
        if (count == 1 && std::strcmp(lines[0], lines[1]) == 0)
            continue;
        ++count;
    }
    return count;
}

void set_track_names(PlaylistEntry &entry)
{
    TrackTags tags;
    if (!read_track_tags(entry.path, tags) && track_kind(entry.path) == TRACK_NONE)
        return;
    if (tags.seconds >= 0)
        entry.seconds = tags.seconds;
    if (tags.title.empty() && tags.artist.empty()) {
        name_after_file(entry);
        return;
    }
    // A tag without a title still names the track by its file.
    if (tags.title.empty()) {
        name_after_file(entry);
        if (!entry.title[0])
            return;
    } else {
        copy_name(entry.title, tags.title);
    }
    copy_name(entry.artist, tags.artist);
}
