// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// tessel/playlist.m3u: paths, comments and "#EXTINF:" lines, in any shape.
#include <cstring>
#include <string>
#include <vector>

#include "core/data_folders.h"
#include "fuzz_support.h"
#include "music/library.h"
#include "store/settings.h"
#include "text_lines.h"

namespace {

struct Track { std::string path, title, artist; int seconds; };

std::string trimmed(const std::string &text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "#EXTINF:seconds,Artist - Title": after the first comma, divided at the
// first " - "; without it the whole is the title.
void names_from_extinf(const std::string &line, std::string &title, std::string &artist, int &seconds)
{
    // The length: the digits right after the colon, at most six of them,
    // and a comma or the end after them; -1 for anything else.
    std::size_t end = 8;
    long value = 0;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9' && end < 15)
        value = value * 10 + (line[end++] - '0');
    const bool ends = end == line.size() || line[end] == ',';
    seconds = end > 8 && end <= 14 && ends ? static_cast<int>(value) : -1;
    const std::size_t comma = line.find(',');
    const std::string name = comma == std::string::npos ? line.substr(8) : line.substr(comma + 1);
    const std::size_t dash = name.find(" - ");
    artist = dash == std::string::npos ? "" : trimmed(name.substr(0, dash));
    title = trimmed(dash == std::string::npos ? name : name.substr(dash + 3));
}

// A path that starts with "#", a space or a tab, or with "./" and one of
// those, is written after "./", which the reader takes off again.
bool written_after_here(const std::string &path)
{
    return !path.empty() && (path[0] == '#' || path[0] == ' ' || path[0] == '\t' ||
                             (path.compare(0, 2, "./") == 0 && written_after_here(path.substr(2))));
}

std::string path_of_line(const std::string &line)
{
    return line.compare(0, 2, "./") == 0 && written_after_here(line.substr(2)) ? line.substr(2) : line;
}

// The tracks a person would expect from the file: every line that is no
// comment, fits and could be written back, with the names of an "#EXTINF:"
// line just before it; at most a full playlist. A line has room for a
// whole path after "./".
std::vector<Track> expected_tracks(const std::uint8_t *data, std::size_t size)
{
    std::vector<Track> tracks;
    std::string title, artist;
    int seconds = -1;
    for (const fuzz::TextLine &line : fuzz::text_lines(data, size, PATH_TEXT_SIZE + 1)) {
        const std::string text = fuzz::as_c_string(line.text);
        if (!line.fits) {
            title.clear();
            artist.clear();
            seconds = -1;
        } else if (text.compare(0, 8, "#EXTINF:") == 0) {
            names_from_extinf(text, title, artist, seconds);
        } else if (!text.empty() && text[0] != '#') {
            if (tracks.size() == PLAYLIST_CAPACITY)
                break;
            const std::string path = path_of_line(text);
            if (path.find('\r') == std::string::npos && path.size() <= PATH_TEXT_SIZE - 1)
                tracks.push_back({path, title.substr(0, PATH_TEXT_SIZE - 1),
                                  artist.substr(0, PATH_TEXT_SIZE - 1), seconds});
            title.clear();
            artist.clear();
            seconds = -1;
        }
    }
    return tracks;
}

void check_fields(const PlaylistEntry &entry)
{
    for (const char *field : {entry.path, entry.title, entry.artist})
        FUZZ_CHECK(std::memchr(field, '\0', PATH_TEXT_SIZE) != nullptr);
    FUZZ_CHECK(entry.path[0] != '\0');
    FUZZ_CHECK(!std::strpbrk(entry.path, "\r\n"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::enter_private_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::write_file(save_path(PLAYLIST_FILE_NAME), data, size);
    std::memset(playlist, 'Z', sizeof playlist);
    playlist_count = -7;  // whatever it held, the file replaces it
    settings.music_enabled = 1;
    read_playlist();

    const std::vector<Track> expected = expected_tracks(data, size);
    FUZZ_CHECK(playlist_count == static_cast<int>(expected.size()));
    for (int i = 0; i < playlist_count; ++i) {
        check_fields(playlist[i]);
        FUZZ_CHECK(playlist[i].path == expected[i].path);
        FUZZ_CHECK(playlist[i].title == expected[i].title);
        FUZZ_CHECK(playlist[i].artist == expected[i].artist);
        FUZZ_CHECK(playlist[i].seconds == expected[i].seconds);
    }
    FUZZ_CHECK(settings.music_enabled == (playlist_count > 0 ? 1 : 0));

    // Written back and read again, the same tracks come back, each with its
    // length, and with its names where the #EXTINF line can say them alike:
    // short enough, an artist other than the title, without " - " in it.
    FUZZ_CHECK(write_playlist());
    read_playlist();
    FUZZ_CHECK(playlist_count == static_cast<int>(expected.size()));
    for (int i = 0; i < playlist_count; ++i) {
        check_fields(playlist[i]);
        const Track &t = expected[i];
        FUZZ_CHECK(playlist[i].path == t.path);
        FUZZ_CHECK(playlist[i].seconds == t.seconds);
        const bool sayable = t.title.size() + t.artist.size() < 200 && t.title != t.artist &&
                             t.artist.find(" - ") == std::string::npos && !t.title.empty() &&
                             t.title.find_first_of("\r") == std::string::npos &&
                             t.artist.find_first_of("\r") == std::string::npos;
        if (sayable) {
            FUZZ_CHECK(playlist[i].title == t.title);
            FUZZ_CHECK(playlist[i].artist == t.artist);
        }
    }
    return 0;
}
