#include "music/library.h"

// Interim: the library is filled in by the music player's own work.
PlaylistEntry playlist[PLAYLIST_CAPACITY];
int playlist_count = 0;
char media_path[PATH_TEXT_SIZE];

void read_media_settings() {}
void scan_media_folder(const char *) {}
void write_playlist() {}
void read_playlist() {}
void wait_for_any_button() {}
void build_playlist_from_scan() {}
