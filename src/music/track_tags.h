// Learning a track's title and artist as it starts.
#pragma once
#include "music/library.h"

// From the ID3v1 tag of an ".mp3" file, or else from the file name of an
// ".mp3" or ".ogg" path. A path of any other kind, or one without a folder
// part, keeps the title and artist it has. The path itself is never changed.
void set_track_names(PlaylistEntry &entry);
