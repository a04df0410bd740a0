// The player's music library: the folder scan and the playlist file.
#pragma once
#include <string>

#include "core/assets.h"
#include "store/safe_file.h"

constexpr int PLAYLIST_CAPACITY = 1024;
// Both in the save folder (core/data_folders.h).
constexpr const char *MEDIA_SETTINGS_FILE_NAME = "mediasettings.dat";
constexpr const char *PLAYLIST_FILE_NAME = "playlist.m3u";

struct PlaylistEntry {
    char path[PATH_TEXT_SIZE];    // at most 254 characters
    char title[PATH_TEXT_SIZE];   // empty until the track first plays
    char artist[PATH_TEXT_SIZE];
};

extern PlaylistEntry playlist[PLAYLIST_CAPACITY];
extern int playlist_count;
extern char media_path[PATH_TEXT_SIZE];  // empty when the settings name no folder

// Appends a track. A path that does not fit its field, or that holds a line
// break (the playlist file could not keep it), is refused rather than cut;
// nothing is added once the playlist is full. True when the track was added.
bool add_playlist_entry(const char *path, const char *title = "", const char *artist = "");

// Music cannot play from an empty playlist: switches it off for this run.
void switch_music_off_if_empty();

// Line 2 of mediasettings.dat into media_path.
void read_media_settings();

// Called by loading after read_media_settings. On a desktop's first start,
// with no mediasettings.dat yet, names the player's music folder on its line
// 2, in the file as write_media_folder makes it, and in media_path: the
// desktop's music folder (xdg-user-dir MUSIC), else ~/Music, else the game's
// own tracks. On the handheld the file stays missing, and the first scan
// shows the media-path message.
void name_music_folder_if_missing();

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

// Appends every ".mp3" and ".ogg" file below `folder` (relative to the working
// directory, or absolute) and prints a "Found media: " line for each. A folder
// that cannot be entered shows the media-path message and scans the data
// folder instead; the walk stops when the player leaves at that message.
// `progress`, when given, hears the number of tracks found so far at every
// entry the walk meets, so a long scan can show how far it has got.
using ScanProgress = void (*)(int tracks_found);
void scan_media_folder(const char *folder, ScanProgress progress = nullptr);

// Writes playlist.m3u from the whole playlist, safely: a failed write
// leaves the previous file, and is logged.
SaveResult write_playlist();

// Replaces the playlist with the tracks of playlist.m3u.
void read_playlist();

// Waits for a key or joystick button press. Escape and Clear ask to leave the
// program instead: they set quit_requested, and whatever waited stops there.
void wait_for_any_button();

// The first start's scan: walk the music folder, write the playlist file and
// remember that the scan has run. Writes nothing when the player left during
// the scan. The result names the first file that could not be saved, if any
// (the failure is logged already).
SaveResult build_playlist_from_scan();

// The media player's rescan: walks the music folder again by the same rules
// and replaces the playlist and its file. The track playing goes on when the
// new list still holds it; otherwise the first track starts (with music on).
// When the file cannot be written, or the player leaves during the scan, the
// old list stays, in memory as on the card; the result tells of a failed
// write (logged already).
SaveResult rescan_music_folder(ScanProgress progress = nullptr);
