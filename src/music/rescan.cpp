// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <algorithm>
#include <string>
#include <vector>

#include "core/app.h"
#include "music/library.h"
#include "music/playback.h"
#include "music/shuffle.h"
#include "music/track_tags.h"
#include "store/settings.h"

namespace {

int find_track(const std::string &path)
{
    for (int i = 0; i < playlist_count; ++i)
        if (path == playlist[i].path)
            return i;
    return -1;
}

// The track that played before the scan, or what starts instead.
void carry_on_playing(const std::string &playing)
{
    const int kept = playing.empty() ? -1 : find_track(playing);
    if (kept >= 0) {
        current_track = kept;
        set_track_names(playlist[kept]);
        mark_played(kept);
        note_started(kept);
        return;
    }
    current_track = NO_TRACK;
    // Music that an empty list silenced plays again once there are tracks;
    // without tracks it stops, and the player says why.
    switch_music_back_on_if_tracks();
    if (settings.music_enabled == 1 && playlist_count > 0)
        play_track(0);
    else
        halt_music();
}

}  // namespace

ScanResult rescan_music_folder(SaveResult &saved, ScanProgress progress)
{
    const std::vector<PlaylistEntry> old(playlist, playlist + playlist_count);
    const std::string playing =
        current_track >= 0 && current_track < playlist_count ? playlist[current_track].path : "";

    playlist_count = 0;
    const ScanResult scan = scan_media_folder(media_path, progress);
    saved = {nullptr, 0};
    if (!scan.stopped)
        saved = write_playlist();
    if (scan.stopped || !saved) {
        // The safe save left the old file; the list in memory is that file.
        std::copy(old.begin(), old.end(), playlist);
        playlist_count = static_cast<int>(old.size());
        return scan;
    }
    // A first start whose playlist could not be written scanned again at
    // every start; this list is on the card now.
    settings.library_scanned = 1;
    forget_shuffle_round();
    carry_on_playing(playing);
    return scan;
}
