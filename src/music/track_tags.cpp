#include "music/track_tags.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/platform.h"

namespace {

constexpr int TAG_SIZE = 128;
constexpr int TAG_FIELD_SIZE = 30;
constexpr int TAG_TITLE_AT = 3;
constexpr int TAG_ARTIST_AT = 33;

// A tag field ends at its first zero byte or after its 30 bytes.
void copy_tag_field(char *field, const char *tag, int at)
{
    int length = 0;
    while (length < TAG_FIELD_SIZE && tag[at + length] != '\0')
        ++length;
    std::memcpy(field, tag + at, length);
    field[length] = '\0';
}

bool read_id3v1(PlaylistEntry &entry)
{
    std::FILE *file = open_regular_file(entry.path);
    if (!file)
        return false;
    char tag[TAG_SIZE];
    const bool read = std::fseek(file, -TAG_SIZE, SEEK_END) == 0 &&
                      std::fread(tag, 1, TAG_SIZE, file) == TAG_SIZE;
    std::fclose(file);
    if (!read || std::memcmp(tag, "TAG", 3) != 0)
        return false;
    copy_tag_field(entry.title, tag, TAG_TITLE_AT);
    copy_tag_field(entry.artist, tag, TAG_ARTIST_AT);
    return true;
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
    const char *extension = std::strrchr(entry.path, '.');
    if (!extension)
        return;
    const bool mp3 = std::strcmp(extension, ".mp3") == 0;
    if (mp3 && read_id3v1(entry))
        return;
    if (mp3 || std::strcmp(extension, ".ogg") == 0)
        name_after_file(entry);
}
