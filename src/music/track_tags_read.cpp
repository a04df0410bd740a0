// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Reading the tags with TagLib (the desktop's and the handheld's builds; the
// browser build has none, music/track_tags_read_web.cpp).
#include "music/track_tags.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include <taglib/flacfile.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tiostream.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

#include "core/platform.h"
#include "music/read_budget.h"

namespace {

// The file as TagLib reads it, through a budget (music/read_budget.h): once
// it is spent, TagLib meets the end of the file wherever it reads, so its
// search for a frame or a page in a file of damage stops there. A block
// asked for is never larger than what is left, so no header's size becomes
// an allocation larger than the budget either. Each read is one pread of
// just the bytes granted: a seek moves only the place the next read starts
// from (stdio would read a buffer at every seek, and TagLib's search
// backwards from the end seeks block by block).
class BudgetedStream final : public TagLib::IOStream {
public:
    BudgetedStream(std::FILE *file, const char *path, long long allowance)
        : file(file), path(path), size(file_size(file))
    {
        budget.start(allowance);
    }
    TagLib::FileName name() const override { return path; }
    TagLib::ByteVector readBlock(unsigned long length) override
    {
        if (place >= size)
            return TagLib::ByteVector();
        const std::size_t granted = budget.take(std::min<unsigned long>(length, static_cast<unsigned long>(size - place)));
        TagLib::ByteVector block(static_cast<unsigned int>(granted));
        const ssize_t got = granted ? pread(fileno(file), block.data(), granted, place) : 0;
        block.resize(got > 0 ? static_cast<unsigned int>(got) : 0);
        place += static_cast<long>(block.size());
        return block;
    }
    // Tags are only read here.
    void writeBlock(const TagLib::ByteVector &) override {}
    void insert(const TagLib::ByteVector &, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    bool readOnly() const override { return true; }
    bool isOpen() const override { return true; }
    void seek(long offset, Position from) override
    {
        const long base = from == Beginning ? 0 : from == Current ? place : size;
        place = std::max(0L, base + offset);
    }
    long tell() const override { return place; }
    long length() override { return size; }
    void truncate(long) override {}

private:
    static long file_size(std::FILE *file)
    {
        struct stat about;
        return fstat(fileno(file), &about) == 0 ? static_cast<long>(about.st_size) : 0;
    }

    std::FILE *const file;
    const char *const path;
    const long size;
    long place = 0;
    ReadBudget budget;
};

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
    // library could wait on it.
    std::FILE *opened = open_regular_file(path);
    if (!opened)
        return false;
    BudgetedStream stream(opened, path, read_allowance(opened));
    switch (kind) {
    case TRACK_MP3: read_mp3(&stream, tags); break;
    case TRACK_OGG: read_ogg(&stream, tags); break;
    case TRACK_FLAC: read_flac(&stream, tags); break;
    case TRACK_NONE: break;
    }
    std::fclose(opened);
    return !tags.title.empty() || !tags.artist.empty() || tags.seconds >= 0;
}
