// The ID3v1 tag at the end of an MP3 file, and the file-name fallback.
//
// Input: one byte choosing the path; for the first few choices the rest is the
// file's content, written at that path; for any other choice the rest is the
// path itself.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "music/track_tags.h"
#include "text_lines.h"

namespace {

const char *const PATHS[] = {
    "music/track.mp3", "track.mp3", "music//deep/./track.mp3", "music/track.ogg",
    "music/track.MP3", "music/track.mp3.txt", "music/",
};
constexpr std::size_t PATH_CHOICES = sizeof PATHS / sizeof PATHS[0];
const char *const OLD_TITLE = "old title";
const char *const OLD_ARTIST = "old artist";

// The last 128 bytes of the file at `path`; empty when it has fewer.
std::string last_bytes_of(const std::string &path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return "";
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size() >= 128 ? bytes.substr(bytes.size() - 128) : "";
}

std::string tag_field(const std::string &tag, std::size_t at)
{
    return fuzz::as_c_string(tag.substr(at, 30));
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
    const PlaylistEntry before = entry;

    set_track_names(entry);

    FUZZ_CHECK(std::memcmp(entry.path, before.path, sizeof entry.path) == 0);
    FUZZ_CHECK(std::memchr(entry.title, '\0', sizeof entry.title) != nullptr);
    FUZZ_CHECK(std::memchr(entry.artist, '\0', sizeof entry.artist) != nullptr);

    const std::string path = entry.path;
    const std::size_t dot = path.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : path.substr(dot);
    const bool mp3 = extension == ".mp3";
    const std::string tag = mp3 ? last_bytes_of(path) : "";
    std::string title = OLD_TITLE, artist = OLD_ARTIST, name;
    if (mp3 && tag.compare(0, 3, "TAG") == 0) {
        title = tag_field(tag, 3);
        artist = tag_field(tag, 33);
    } else if ((mp3 || extension == ".ogg") && file_name(path, name)) {
        title = artist = name;
    }
    FUZZ_CHECK(entry.title == title);
    FUZZ_CHECK(entry.artist == artist);
    return 0;
}
