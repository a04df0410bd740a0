// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/data_folders.h"
#include "core/platform.h"
#include "music/library.h"
#include "music/text_line.h"

void read_media_settings()
{
    // Without the file, or without a second line, there is no folder to
    // name, and the scan falls back to the data folder.
    media_path[0] = '\0';
    std::FILE *file = open_regular_file(save_path(MEDIA_SETTINGS_FILE_NAME));
    if (!file)
        return;
    // Line 1 is free text for the person who edits the file.
    char ignored[PATH_TEXT_SIZE];
    if (read_text_line(file, ignored, sizeof ignored) != LINE_NONE)
        read_text_line(file, media_path, sizeof media_path);
    std::fclose(file);
}

std::string choose_music_folder(const std::string &desktop_music, const std::string &home,
                                const std::string &bundled)
{
    // With no music folder set up, xdg-user-dir answers with the home folder
    // itself, which is no music folder to walk.
    if (!desktop_music.empty() && desktop_music != home && is_folder(desktop_music.c_str()))
        return desktop_music;
    if (!home.empty() && is_folder((home + "/Music").c_str()))
        return home + "/Music";
    return bundled;
}

std::string desktop_music_folder()
{
    return choose_music_folder(first_output_line("xdg-user-dir", "MUSIC"), home_folder(), "");
}

void name_music_folder_if_missing()
{
    if (on_handheld() || !is_missing(save_path(MEDIA_SETTINGS_FILE_NAME)))
        return;
    std::string folder = desktop_music_folder();
    if (folder.empty())
        folder = absolute_data_folder() + "/music";
    // When the file cannot be written (the failure is logged), this run
    // still plays the folder; the next start tries again.
    if (!write_media_folder(folder.c_str()) && folder.size() < sizeof media_path)
        std::strcpy(media_path, folder.c_str());
}

namespace {

// What the first start writes on line 1 when it makes the file.
constexpr const char *FIRST_LINE = "Tessel music folder: line 2 is scanned at the first start";

// Far more than two lines and a note or two; what lies beyond is not kept.
constexpr std::size_t MAX_KEPT_BYTES = 65536;

// The file (its first MAX_KEPT_BYTES), or false when there is none.
bool read_whole_file(const char *path, std::string &bytes)
{
    std::FILE *file = open_regular_file(path);
    if (!file)
        return false;
    char chunk[4096];
    std::size_t count;
    while (bytes.size() < MAX_KEPT_BYTES && (count = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, count);
    std::fclose(file);
    return true;
}

// The line starting at `start`: where its text ends, and where the next
// line begins (after the line end, if it has one).
void find_line(const std::string &bytes, std::size_t start, std::size_t &text_end, std::size_t &next)
{
    next = bytes.find('\n', start);
    if (next == std::string::npos) {
        text_end = next = bytes.size();
        return;
    }
    text_end = next > start && bytes[next - 1] == '\r' ? next - 1 : next;
    ++next;
}

}  // namespace

SaveResult write_media_folder(const char *folder)
{
    const char *file = save_path(MEDIA_SETTINGS_FILE_NAME);
    if (std::strlen(folder) > PATH_TEXT_SIZE - 1)
        return {file, ENAMETOOLONG};
    if (std::strpbrk(folder, "\r\n"))
        return {file, EILSEQ};
    std::string old;
    if (!read_whole_file(file, old) || old.empty())
        old = std::string(FIRST_LINE) + "\r\n";
    // Line 1 keeps its own end; a file that is only line 1 without an end
    // gets one. Line 2 ends as it did, or else as line 1 does.
    std::size_t first_end, second_start;
    find_line(old, 0, first_end, second_start);
    std::string line_end = old.substr(first_end, second_start - first_end);
    std::string text = old.substr(0, second_start);
    if (line_end.empty()) {
        line_end = "\r\n";
        text += line_end;
    }
    std::size_t second_end = second_start, rest = second_start;
    if (second_start < old.size()) {
        find_line(old, second_start, second_end, rest);
        if (rest > second_end)
            line_end = old.substr(second_end, rest - second_end);
    }
    text += folder + line_end + old.substr(rest);
    const SaveResult saved = save_file(file, text.data(), text.size());
    sync_storage();
    if (saved)
        std::strcpy(media_path, folder);
    return saved;
}
