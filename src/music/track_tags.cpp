// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/track_tags.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <strings.h>
#include <unistd.h>

#include <taglib/flacfile.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

#include "core/platform.h"
#include "core/utf8_text.h"

namespace {

// The first of the values a tag gives for `key`, in UTF-8.
std::string first_value(const TagLib::PropertyMap &properties, const char *key)
{
    const auto found = properties.find(key);
    if (found == properties.end() || found->second.isEmpty())
        return "";
    return found->second.front().stripWhiteSpace().to8Bit(true);
}

void take_properties(const TagLib::PropertyMap &properties, TrackTags &tags)
{
    if (tags.title.empty())
        tags.title = first_value(properties, "TITLE");
    if (tags.artist.empty())
        tags.artist = first_value(properties, "ARTIST");
}

void take_length(const TagLib::AudioProperties *properties, TrackTags &tags)
{
    if (properties && properties->lengthInSeconds() > 0)
        tags.seconds = properties->lengthInSeconds();
}

void read_mp3(TagLib::IOStream *stream, TrackTags &tags)
{
    TagLib::MPEG::File file(stream, TagLib::ID3v2::FrameFactory::instance(), true,
                            TagLib::AudioProperties::Fast);
    if (!file.isValid())
        return;
    if (TagLib::ID3v2::Tag *v2 = file.ID3v2Tag())
        take_properties(v2->properties(), tags);
    // ID3v1 fills in what the newer tag left empty: its fields are Latin-1,
    // end at their first zero byte and lose the spaces that pad them.
    if (TagLib::ID3v1::Tag *v1 = file.ID3v1Tag()) {
        if (tags.title.empty())
            tags.title = v1->title().stripWhiteSpace().to8Bit(true);
        if (tags.artist.empty())
            tags.artist = v1->artist().stripWhiteSpace().to8Bit(true);
    }
    take_length(file.audioProperties(), tags);
}

void read_ogg(TagLib::IOStream *stream, TrackTags &tags)
{
    TagLib::Ogg::Vorbis::File file(stream, true, TagLib::AudioProperties::Fast);
    if (!file.isValid())
        return;
    if (TagLib::Ogg::XiphComment *comment = file.tag())
        take_properties(comment->properties(), tags);
    take_length(file.audioProperties(), tags);
}

void read_flac(TagLib::IOStream *stream, TrackTags &tags)
{
    TagLib::FLAC::File file(stream, TagLib::ID3v2::FrameFactory::instance(), true,
                            TagLib::AudioProperties::Fast);
    if (!file.isValid())
        return;
    if (TagLib::Ogg::XiphComment *comment = file.xiphComment())
        take_properties(comment->properties(), tags);
    take_length(file.audioProperties(), tags);
}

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

bool read_track_tags(const char *path, TrackTags &tags)
{
    tags = TrackTags{};
    const TrackKind kind = track_kind(path);
    if (kind == TRACK_NONE)
        return false;
    // Opened here, so a pipe or a device is turned away before the tag
    // library could wait on it; the library reads through its own stream.
    std::FILE *opened = open_regular_file(path);
    if (!opened)
        return false;
    const int fd = dup(fileno(opened));
    std::fclose(opened);
    if (fd < 0)
        return false;
    TagLib::FileStream stream(fd, true);
    if (!stream.isOpen()) {
        close(fd);
        return false;
    }
    switch (kind) {
    case TRACK_MP3: read_mp3(&stream, tags); break;
    case TRACK_OGG: read_ogg(&stream, tags); break;
    case TRACK_FLAC: read_flac(&stream, tags); break;
    case TRACK_NONE: break;
    }
    return !tags.title.empty() || !tags.artist.empty() || tags.seconds >= 0;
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
