// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Reading the tags with TagLib (the desktop's and the handheld's builds; the
// browser build has none, music/track_tags_read_web.cpp).
#include "music/track_tags.h"

#include <cstdio>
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

}  // namespace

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
