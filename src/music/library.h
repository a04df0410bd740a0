// The player's music library: the folder scan and the playlist file.
#pragma once
#include "core/assets.h"

constexpr int PLAYLIST_CAPACITY = 1024;

struct PlaylistEntry {
    char path[PATH_TEXT_SIZE];
    char title[PATH_TEXT_SIZE];   // empty until the track first plays
    char artist[PATH_TEXT_SIZE];
};

extern PlaylistEntry playlist[PLAYLIST_CAPACITY];
extern int playlist_count;
extern char media_path[PATH_TEXT_SIZE];

void read_media_settings();
void scan_media_folder(const char *folder);
void write_playlist();
void read_playlist();
void wait_for_any_button();

// The first start's scan: walk the music folder, write the playlist file and
// remember that the scan has run.
void build_playlist_from_scan();
