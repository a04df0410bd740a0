// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The player's music library: the folder scan and the playlist file.
#pragma once
#include <string>

#include "core/data_folders.h"
#include "store/safe_file.h"

constexpr int PLAYLIST_CAPACITY = 1024;
// Both in the save folder (core/data_folders.h).
constexpr const char *MEDIA_SETTINGS_FILE_NAME = "mediasettings.dat";
constexpr const char *PLAYLIST_FILE_NAME = "playlist.m3u";

struct PlaylistEntry {
    char path[PATH_TEXT_SIZE];    // at most 254 characters
    char title[PATH_TEXT_SIZE];   // UTF-8; empty until the scan, an "#EXTINF:" line
    char artist[PATH_TEXT_SIZE];  // or the track's start names it
    int seconds = -1;             // the track's length; -1 while unknown
};

extern PlaylistEntry playlist[PLAYLIST_CAPACITY];
extern int playlist_count;
extern char media_path[PATH_TEXT_SIZE];  // empty when the settings name no folder

// An empty playlist, no music folder, and music not held off for want of
// tracks.
void forget_playlist();

// Appends a track. A path that does not fit its field, or that holds a line
// break (the playlist file could not keep it), is refused rather than cut;
// nothing is added once the playlist is full. True when the track was added.
bool add_playlist_entry(const char *path, const char *title = "", const char *artist = "", int seconds = -1);

// Music cannot play from an empty playlist: switches it off for this run.
void switch_music_off_if_empty();

// A playlist that has tracks again (a rescan found some): music that was
// switched off only for want of tracks comes back on. True when it did.
bool switch_music_back_on_if_tracks();

// Line 2 of mediasettings.dat into media_path.
void read_media_settings();

// Called by loading after read_media_settings. On a desktop's first start,
// with no mediasettings.dat yet, names the player's music folder on its line
// 2, in the file as write_media_folder makes it, and in media_path: the
// desktop's music folder (xdg-user-dir MUSIC), else ~/Music, else the game's
// own tracks. On the handheld the file stays missing, and the first scan
// shows the media-path message.
void name_music_folder_if_missing();

// The desktop's music folder: xdg-user-dir MUSIC, else ~/Music; "" when
// there is neither (or on a desktop without a home folder).
std::string desktop_music_folder();

// The choice of the first start: `desktop_music` is the desktop's answer
// ("" when there is none), `home` the home folder ("" when there is none),
// `bundled` the game's own tracks.
std::string choose_music_folder(const std::string &desktop_music, const std::string &home,
                                const std::string &bundled);

// Names `folder` on line 2 of mediasettings.dat, through a safe save,
// and then in media_path. Line 1, the file's line ends and anything after
// line 2 stay byte for byte; a missing file is made with a line 1 of our own
// and CR LF ends. A folder the reader could not give back whole is
// refused before anything is written: ENAMETOOLONG when it is longer than
// 254 characters, EILSEQ when it holds a line break.
SaveResult write_media_folder(const char *folder);

// What a walk has come to: the tracks in the playlist, the folders below the
// music folder it could not enter or list (skipped without a word, and
// counted for the progress line), and whether it was stopped before its end.
struct ScanResult {
    int tracks_found = 0;
    int folders_skipped = 0;
    bool stopped = false;
};

// Hears how far the walk has got at every entry it meets; returning false
// stops the walk there (the player pressed Escape, say).
using ScanProgress = bool (*)(const ScanResult &so_far);

// Appends every ".mp3" and ".ogg" file (and ".flac" where the sound library
// plays it), whatever the case of its extension, below `folder` (relative to
// the working directory, or absolute), with the names and length its tags
// give, and prints a "Found media: " line for each. Each folder is taken in
// a file manager's order: its folders first, then its files, each by name
// with case ignored and numbers by their value. Only
// when `folder` itself cannot be entered does the media-path message come up,
// and the data folder is scanned instead, once; a folder below it that cannot
// be entered is skipped. The walk ends once the playlist is full, and is
// stopped by `progress` or by the player leaving the program (at that
// message, or with a window close).
ScanResult scan_media_folder(const char *folder, ScanProgress progress = nullptr);

// Writes playlist.m3u from the whole playlist, safely: a failed write
// leaves the previous file, and is logged. A track with a known length or
// name gets an "#EXTINF:seconds,Artist - Title" line before its path.
SaveResult write_playlist();

// Replaces the playlist with the tracks of playlist.m3u.
void read_playlist();

// The first start's scan: walk the music folder, write the playlist file and
// remember that the scan has run. A scan that was stopped, or that the player
// left, writes nothing: the playlist is then what the file already held, and
// the next start scans again. The result names the first file that could not
// be saved, if any (the failure is logged already).
SaveResult build_playlist_from_scan(ScanProgress progress = nullptr);

// The media player's rescan: walks the music folder again by the same rules
// and replaces the playlist and its file. The track playing goes on when the
// new list still holds it; otherwise the first track starts (with music on).
// When the file cannot be written, or the scan is stopped or left, the old
// list stays, in memory as on the card; `saved` tells of a failed write
// (logged already).
ScanResult rescan_music_folder(SaveResult &saved, ScanProgress progress = nullptr);
