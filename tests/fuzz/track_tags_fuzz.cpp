// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// A track's tags as the game reads them (the tag library behind the game's
// own reader): ID3v2 of every version, ID3v1, Vorbis comments in Ogg and
// FLAC, and the file-name fallback.
//
// Input: one byte choosing the path; for the first few choices the rest is the
// file's content, written at that path (a tagged fixture's tag can be put in
// front of it); for any other choice the rest is the path itself.
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "music/track_tags.h"
#include "text_lines.h"

namespace {

const char *const PATHS[] = {
    "music/track.mp3", "track.mp3", "music//deep/./track.mp3", "music/track.ogg",
    "music/track.MP3", "music/track.flac", "music/track.mp3.txt", "music/", "music/Track.OGG",
};
constexpr std::size_t PATH_CHOICES = sizeof PATHS / sizeof PATHS[0];
const char *const OLD_TITLE = "old title";
const char *const OLD_ARTIST = "old artist";

// Well-formed UTF-8, as every name the reader gives must be.
bool is_utf8(const char *text)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    while (*p) {
        int length = *p < 0x80 ? 1 : (*p & 0xE0) == 0xC0 ? 2 : (*p & 0xF0) == 0xE0 ? 3 : (*p & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0)
            return false;
        for (int i = 1; i < length; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += length;
    }
    return true;
}

// The last non-empty part between "/"s, when there are two or more parts.
bool file_name(const std::string &path, std::string &name)
{
    int parts = 0;
    std::size_t at = 0;
    while (at < path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string::npos)
            end = path.size();
        if (end > at) {
            name = path.substr(at, end - at);
            ++parts;
        }
        at = end + 1;
    }
    return parts >= 2;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::enter_private_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::filesystem::remove_all("music");
    std::filesystem::remove("track.mp3");
    const std::string rest(reinterpret_cast<const char *>(data + 1), size - 1);

    PlaylistEntry entry;
    std::memset(&entry, 'Z', sizeof entry);
    if (data[0] < PATH_CHOICES) {
        std::strcpy(entry.path, PATHS[data[0]]);
        if (entry.path[std::strlen(entry.path) - 1] != '/')
            fuzz::write_file(entry.path, rest);
    } else {
        const std::string path = fuzz::as_c_string(rest).substr(0, PATH_TEXT_SIZE - 1);
        std::strcpy(entry.path, path.c_str());
    }
    std::strcpy(entry.title, OLD_TITLE);
    std::strcpy(entry.artist, OLD_ARTIST);
    entry.seconds = -7;
    const PlaylistEntry before = entry;

    TrackTags tags;
    const bool read = read_track_tags(entry.path, tags);
    set_track_names(entry);

    FUZZ_CHECK(std::memcmp(entry.path, before.path, sizeof entry.path) == 0);
    FUZZ_CHECK(std::memchr(entry.title, '\0', sizeof entry.title) != nullptr);
    FUZZ_CHECK(std::memchr(entry.artist, '\0', sizeof entry.artist) != nullptr);
    FUZZ_CHECK(tags.seconds >= -1);
    // Whatever the bytes of the tag, the names are UTF-8.
    FUZZ_CHECK(is_utf8(tags.title.c_str()) && is_utf8(tags.artist.c_str()));
    FUZZ_CHECK(read || (tags.title.empty() && tags.artist.empty() && tags.seconds == -1));

    const std::string path = entry.path;
    std::string name;
    if (track_kind(entry.path) == TRACK_NONE) {
        FUZZ_CHECK(!read);
        FUZZ_CHECK(std::strcmp(entry.title, OLD_TITLE) == 0 && std::strcmp(entry.artist, OLD_ARTIST) == 0);
        FUZZ_CHECK(entry.seconds == -7);
        return 0;
    }
    FUZZ_CHECK(entry.seconds == (tags.seconds >= 0 ? tags.seconds : -7));
    if (!tags.title.empty()) {
        // The tag's title, cut only between characters to fit the field.
        FUZZ_CHECK(tags.title.compare(0, std::strlen(entry.title), entry.title) == 0);
        FUZZ_CHECK(is_utf8(entry.title));
    } else if (file_name(path, name)) {
        FUZZ_CHECK(entry.title == name);
    } else {
        FUZZ_CHECK(std::strcmp(entry.title, OLD_TITLE) == 0);
    }
    if (!tags.title.empty() || !tags.artist.empty()) {
        if (!tags.title.empty() || file_name(path, name))
            FUZZ_CHECK(tags.artist.compare(0, std::strlen(entry.artist), entry.artist) == 0);
    } else if (file_name(path, name)) {
        FUZZ_CHECK(entry.artist == name);
    }
    return 0;
}
