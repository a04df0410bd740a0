#include <cstdio>
#include <cstring>
#include <string>

#include "core/data_folders.h"
#include "core/platform.h"
#include "music/library.h"
#include "music/text_line.h"
#include "store/safe_file.h"

namespace {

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
// all title.
void split_extinf(const char *line, std::string &title, std::string &artist)
{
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

}  // namespace

SaveResult write_playlist()
{
    std::string text = "#EXTM3U\n";
    for (int i = 0; i < playlist_count; ++i) {
        text += playlist[i].path;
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
    std::FILE *file = std::fopen(save_path(PLAYLIST_FILE_NAME), "rb");
    if (file) {
        char line[PATH_TEXT_SIZE];
        std::string title, artist;  // from an "#EXTINF:" line, for the next track
        LineResult result;
        while ((result = read_text_line(file, line, sizeof line)) != LINE_NONE) {
            if (result == LINE_SKIPPED) {
                // A path that cannot be kept whole is skipped, and its name goes with it.
                title.clear();
                artist.clear();
            } else if (std::strncmp(line, "#EXTINF:", 8) == 0) {
                split_extinf(line, title, artist);
            } else if (line[0] != '#' && line[0] != '\0') {
                if (playlist_count >= PLAYLIST_CAPACITY)
                    break;
                add_playlist_entry(line, title.c_str(), artist.c_str());
                title.clear();
                artist.clear();
            }
        }
        std::fclose(file);
    }
    switch_music_off_if_empty();
}
