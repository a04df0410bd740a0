// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/data_folders.h"
#include "core/waiting_input.h"
#include "music/folder_walk.h"
#include "music/library.h"
#include "music/media_messages.h"
#include "music/name_order.h"
#include "music/track_decoder.h"
#include "music/track_tags.h"
#include "store/settings.h"

namespace {

// A FLAC file this build cannot decode would only be skipped later.
bool is_media_file(const std::string &path)
{
    const TrackKind kind = track_kind(path.c_str());
    return kind == TRACK_MP3 || kind == TRACK_OGG || (kind == TRACK_FLAC && decoders_play_flac());
}

// A file manager's order: the folders, then the files, each by name.
bool listed_before(const FolderEntry &a, const FolderEntry &b)
{
    const bool a_folder = a.kind == ENTRY_FOLDER, b_folder = b.kind == ENTRY_FOLDER;
    if (a_folder != b_folder)
        return a_folder;
    return name_before(a.name, b.name);
}

// Added with what its tags say, read once here rather than whenever the
// list is shown; a file without tags is named after its file when shown.
bool add_track(const std::string &path)
{
    TrackTags tags;
    read_track_tags(path.c_str(), tags);
    return add_playlist_entry(path.c_str(), tags.title.c_str(), tags.artist.c_str(), tags.seconds);
}

// "/" and "music/" are followed by the name alone, so no path holds "//".
std::string path_below(const std::string &folder, const std::string &name)
{
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

// One walk: where it has got, and whom it tells.
struct Walk {
    ScanProgress progress;
    ScanResult result;

    bool full() const { return playlist_count >= PLAYLIST_CAPACITY; }
    bool over() const { return result.stopped || full(); }

    // Tells the progress hook; a stop it asks for, or the player leaving the
    // program, ends the walk. A walk that is over has nothing more to tell.
    void tell()
    {
        result.tracks_found = playlist_count;
        if (over())
            return;
        if (quit_requested || (progress && !progress(result)))
            result.stopped = true;
    }
};

// False when `folder` cannot be entered.
bool walk(Walk &w, const std::string &folder)
{
    std::vector<FolderEntry> entries;
    const FolderListing listing = list_folder(folder.c_str(), entries);
    if (listing == FOLDER_NOT_ENTERABLE)
        return false;
    if (listing == FOLDER_NOT_LISTABLE)
        ++w.result.folders_skipped;
    std::sort(entries.begin(), entries.end(), listed_before);
    for (const FolderEntry &entry : entries) {
        w.tell();
        if (w.over())
            break;
        const std::string full = path_below(folder, entry.name);
        // A longer path would not fit the playlist; cutting it would name
        // another file, and everything below a folder is longer still.
        if (full.size() > PATH_TEXT_SIZE - 1)
            continue;
        if (entry.kind == ENTRY_FOLDER) {
            // A locked folder (a card's lost+found, /proc from the root) is
            // nothing the player can fix from here: it is passed by.
            if (!walk(w, full))
                ++w.result.folders_skipped;
        } else if (entry.kind == ENTRY_FILE && is_media_file(full) && add_track(full)) {
            std::printf("Found media: %s\n", full.c_str());
        }
    }
    return true;
}

// The music folder itself is missing: the player is told, and the game's own
// folder is scanned instead, so there is music even before the player has
// named a folder. When that cannot be entered either, every press asks again.
void scan_data_folder_instead(Walk &w)
{
    const std::string fallback = absolute_data_folder();
    std::fflush(stdout);  // the wait may end the program
    do {
        show_media_path_message();
        wait_for_any_button();
        if (quit_requested) {
            w.result.stopped = true;
            return;
        }
        show_scanning_message(fallback.c_str());
    } while (!walk(w, fallback));
}

}  // namespace

ScanResult scan_media_folder(const char *folder, ScanProgress progress)
{
    Walk w = {progress, {}};
    if (!walk(w, folder))
        scan_data_folder_instead(w);
    w.tell();
    w.result.tracks_found = playlist_count;
    if (w.result.folders_skipped > 0)
        std::fprintf(stderr, "Tessel: the scan passed by %d folder%s that could not be opened\n",
                     w.result.folders_skipped, w.result.folders_skipped == 1 ? "" : "s");
    // Shutdown replaces the process without flushing it.
    std::fflush(stdout);
    return w.result;
}

SaveResult build_playlist_from_scan(ScanProgress progress)
{
    // The scan is the whole library; the file is read back from it later.
    playlist_count = 0;
    if (scan_media_folder(media_path, progress).stopped) {
        // Whatever the card held before stays this run's playlist.
        if (!quit_requested)
            read_playlist();
        return {nullptr, 0};
    }
    const SaveResult written = write_playlist();
    if (!written) {
        // Scan again at the next start; this run plays what was found.
        switch_music_off_if_empty();
        return written;
    }
    settings.library_scanned = 1;
    return save_settings();
}
