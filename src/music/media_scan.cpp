#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/data_folders.h"
#include "music/folder_walk.h"
#include "music/library.h"
#include "music/media_messages.h"
#include "store/settings.h"

namespace {

bool scanning_data_folder = false;

bool is_media_file(const std::string &path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return false;
    const char *extension = path.c_str() + dot;
    return std::strcmp(extension, ".mp3") == 0 || std::strcmp(extension, ".ogg") == 0;
}

bool walk(const std::string &folder, ScanProgress progress);

// The player is told, and the game's own folder is scanned instead, so there
// is music even before the player has named a folder.
void scan_data_folder_instead(ScanProgress progress)
{
    // A folder inside the data folder that cannot be entered is skipped:
    // falling back from the fallback would ask for a button without end.
    if (scanning_data_folder)
        return;
    // Cleared however this ends, so no later scan is left without its fallback.
    struct Scanning {
        Scanning() { scanning_data_folder = true; }
        ~Scanning() { scanning_data_folder = false; }
    } scanning;
    const std::string fallback = absolute_data_folder();
    std::fflush(stdout);  // the wait may end the program
    do {
        show_media_path_message();
        wait_for_any_button();
        if (quit_requested)
            return;
        show_scanning_message(fallback.c_str());
    } while (!walk(fallback, progress));
}

// False when the folder cannot be entered.
bool walk(const std::string &folder, ScanProgress progress)
{
    std::vector<FolderEntry> entries;
    const FolderListing listing = list_folder(folder.c_str(), entries);
    if (listing == FOLDER_NOT_ENTERABLE)
        return false;
    for (const FolderEntry &entry : entries) {
        if (playlist_count >= PLAYLIST_CAPACITY || quit_requested)
            break;
        if (progress)
            progress(playlist_count);
        const std::string full = folder + "/" + entry.name;
        // A longer path would not fit the playlist; cutting it would name
        // another file, and everything below a folder is longer still.
        if (full.size() > PATH_TEXT_SIZE - 1)
            continue;
        if (entry.kind == ENTRY_FOLDER) {
            if (!walk(full, progress))
                scan_data_folder_instead(progress);
        } else if (entry.kind == ENTRY_FILE && is_media_file(full) && add_playlist_entry(full.c_str())) {
            std::printf("Found media: %s\n", full.c_str());
        }
    }
    return true;
}

}  // namespace

void scan_media_folder(const char *folder, ScanProgress progress)
{
    if (!walk(folder, progress))
        scan_data_folder_instead(progress);
    if (progress)
        progress(playlist_count);
    // Shutdown replaces the process without flushing it.
    std::fflush(stdout);
}

SaveResult build_playlist_from_scan()
{
    // The scan is the whole library; the file is read back from it later.
    playlist_count = 0;
    scan_media_folder(media_path);
    if (quit_requested)
        return {nullptr, 0};
    const SaveResult written = write_playlist();
    if (!written) {
        // Scan again at the next start; this run plays what was found.
        switch_music_off_if_empty();
        return written;
    }
    settings.library_scanned = 1;
    return save_settings();
}
