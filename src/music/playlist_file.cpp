// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <cstdio>
#include <cstring>
#include <string>

#include "core/data_folders.h"
#include "core/platform.h"
#include "core/utf8_text.h"
#include "music/library.h"
#include "music/text_line.h"
#include "store/safe_file.h"

namespace {

// Room for every track the playlist can hold, each with an "#EXTINF:" line,
// and for comments besides; a larger file is read this far and no further.
constexpr long MAX_PLAYLIST_BYTES = 4L * PLAYLIST_CAPACITY * PATH_TEXT_SIZE;

// Trims the spaces around the text between first and last.
std::string trimmed(const char *first, const char *last)
{
    while (first < last && *first == ' ')
        ++first;
    while (last > first && last[-1] == ' ')
        --last;
    return std::string(first, last);
}

// "#EXTINF:seconds,Artist - Title": the text after the first comma is the
// display name; " - " divides it into artist and title. Without " - " it is
// all title. The length is the digits right after the colon, up to a comma
// or the end; anything else (-1, as players write for none) leaves it unknown.
void split_extinf(const char *line, std::string &title, std::string &artist, int &seconds)
{
    const char *digits = line + std::strlen("#EXTINF:");
    const char *after = digits;
    int value = 0;
    while (*after >= '0' && *after <= '9' && after - digits < 7)
        value = value * 10 + (*after++ - '0');
    seconds = after > digits && after - digits <= 6 && (*after == ',' || *after == '\0') ? value : -1;
    const char *name = std::strchr(line, ',');
    name = name ? name + 1 : line + std::strlen("#EXTINF:");
    const char *end = name + std::strlen(name);
    const char *dash = std::strstr(name, " - ");
    if (dash) {
        artist = trimmed(name, dash);
        title = trimmed(dash + 3, end);
    } else {
        artist.clear();
        title = trimmed(name, end);
    }
}

// A name as one line of the file: a line break in a tag would end it early.
std::string on_one_line(const char *name)
{
    std::string text = name;
    for (char &c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// The "#EXTINF:" line of a track whose length or name is known, as M3U
// players read it, short enough for the reader's line; "" for none. A title
// without an artist that holds " - " is written after " - ", so it is not
// read back as an artist.
std::string extinf_line(const PlaylistEntry &entry)
{
    const bool one_name = !entry.artist[0] || std::strcmp(entry.title, entry.artist) == 0;
    if (entry.seconds < 0 && !entry.title[0])
        return "";
    // Players show the text after the comma: a track without names goes by
    // its file's name.
    std::string names = on_one_line(entry.title);
    if (names.empty()) {
        const char *slash = std::strrchr(entry.path, '/');
        names = slash ? slash + 1 : entry.path;
        const std::size_t dot = names.rfind('.');
        if (dot != std::string::npos && dot > 0)
            names.erase(dot);
    }
    if (!one_name)
        names = on_one_line(entry.artist) + " - " + names;
    else if (names.find(" - ") != std::string::npos)
        names = " - " + names;
    const std::string start = "#EXTINF:" + std::to_string(entry.seconds < 0 ? -1 : entry.seconds) + ",";
    char line[PATH_TEXT_SIZE];
    copy_whole_characters(line, sizeof line, (start + names).c_str());
    return std::string(line) + "\n";
}

// M3U readers take a line that starts with "#" for a comment or a
// directive, and many trim the spaces a line starts with: a relative path
// that starts so is written after "./", which names the same file to every
// reader, older builds of the game too. Ours takes one "./" off again, so
// the path reads back as it was; a path that itself starts with "./" and
// such a name gets one more.
constexpr const char *HERE = "./";
bool needs_here(const char *path)
{
    return path[0] == '#' || path[0] == ' ' || path[0] == '\t' ||
           (std::strncmp(path, HERE, 2) == 0 && needs_here(path + 2));
}

std::string path_line(const char *path)
{
    return needs_here(path) ? HERE + std::string(path) : std::string(path);
}

const char *path_of_line(const char *line)
{
    return std::strncmp(line, HERE, 2) == 0 && needs_here(line + 2) ? line + 2 : line;
}

}  // namespace

SaveResult write_playlist()
{
    std::string text = "#EXTM3U\n";
    for (int i = 0; i < playlist_count; ++i) {
        text += extinf_line(playlist[i]);
        text += path_line(playlist[i].path);
        text += '\n';
    }
    // Written whole or not at all: a half-written list would lose the library.
    const SaveResult written = save_file(save_path(PLAYLIST_FILE_NAME), text.data(), text.size());
    sync_storage();
    return written;
}

void read_playlist()
{
    playlist_count = 0;
    std::FILE *file = open_regular_file(save_path(PLAYLIST_FILE_NAME));
    if (file) {
        char line[PATH_TEXT_SIZE + 2];  // room for a path after "./"
        std::string title, artist;  // from an "#EXTINF:" line, for the next track
        int seconds = -1;
        LineResult result;
        while (playlist_count < PLAYLIST_CAPACITY && std::ftell(file) < MAX_PLAYLIST_BYTES &&
               (result = read_text_line(file, line, sizeof line)) != LINE_NONE) {
            if (result == LINE_SKIPPED) {
                // A path that cannot be kept whole is skipped, and its name goes with it.
                title.clear();
                artist.clear();
                seconds = -1;
            } else if (std::strncmp(line, "#EXTINF:", 8) == 0) {
                split_extinf(line, title, artist, seconds);
            } else if (line[0] != '#' && line[0] != '\0') {
                add_playlist_entry(path_of_line(line), title.c_str(), artist.c_str(), seconds);
                title.clear();
                artist.clear();
                seconds = -1;
            }
        }
        std::fclose(file);
    }
    switch_music_off_if_empty();
}
