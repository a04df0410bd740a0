// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/library.h"

#include <cstring>

#include "core/utf8_text.h"
#include "store/settings.h"

// Start values: forget_playlist, through reset_music_state.
PlaylistEntry playlist[PLAYLIST_CAPACITY];
int playlist_count;
char media_path[PATH_TEXT_SIZE];

namespace {

// The player's own choice stays theirs: an empty list only silences it.
bool off_for_want_of_tracks;

}  // namespace

namespace {

// Taking the array by reference keeps its size in the type, so sizeof gives the whole field, not a
// pointer's size.
void copy_text(char (&field)[PATH_TEXT_SIZE], const char *text)
{
    copy_whole_characters(field, sizeof field, text);
}

}  // namespace

void forget_playlist()
{
    for (PlaylistEntry &entry : playlist)
        entry = PlaylistEntry{};
    playlist_count = 0;
    media_path[0] = '\0';
    off_for_want_of_tracks = false;
}

bool add_playlist_entry(const char *path, const char *title, const char *artist, int seconds)
{
    if (playlist_count < 0)
        playlist_count = 0;
    if (playlist_count >= PLAYLIST_CAPACITY)
        return false;
    // A path must leave room for its closing null, as a shortened one would name another file, and
    // hold no line break, as write_playlist gives each path a single line.
    if (std::strlen(path) > PATH_TEXT_SIZE - 1 || std::strpbrk(path, "\r\n"))
        return false;
    PlaylistEntry &entry = playlist[playlist_count++];
    copy_text(entry.path, path);
    copy_text(entry.title, title);
    copy_text(entry.artist, artist);
    entry.seconds = seconds;
    return true;
}

void switch_music_off_if_empty()
{
    if (playlist_count > 0)
        return;
    // Noted only while music is on; a second call finds it already 0 and leaves the first call's
    // note standing.
    if (settings.music_enabled == 1)
        off_for_want_of_tracks = true;
    settings.music_enabled = 0;
}

bool switch_music_back_on_if_tracks()
{
    if (playlist_count <= 0 || !off_for_want_of_tracks)
        return false;
    // The note serves once, so music the player switches off later is not turned back on by the
    // next call.
    off_for_want_of_tracks = false;
    settings.music_enabled = 1;
    return true;
}
