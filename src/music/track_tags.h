// Learning a track's title and artist as it starts.
#pragma once
#include "core/text_fit.h"
#include "music/library.h"

// From the ID3v1 tag of an ".mp3" file, or else from the file name of an
// ".mp3" or ".ogg" path. A path of any other kind, or one without a folder
// part, keeps the title and artist it has. The path itself is never changed.
void set_track_names(PlaylistEntry &entry);

// What a track is called on screen, as the banner shows it: its title, and
// its artist when that is another name; a name that is the track's file name
// is shown without its extension. Returns how many lines (0..2) it filled.
constexpr int NAME_LINE_SIZE = fitted_size(PATH_TEXT_SIZE);
int track_display_names(const PlaylistEntry &track, char (&lines)[2][NAME_LINE_SIZE]);
