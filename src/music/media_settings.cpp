#include <cstdio>

#include "music/library.h"
#include "music/text_line.h"

void read_media_settings()
{
    // Without the file, or without a second line, there is no folder to
    // name, and the scan falls back to the data folder.
    media_path[0] = '\0';
    std::FILE *file = std::fopen(MEDIA_SETTINGS_FILE, "rb");
    if (!file)
        return;
    // Line 1 is free text for the person who edits the file.
    char ignored[PATH_TEXT_SIZE];
    if (read_text_line(file, ignored, sizeof ignored) != LINE_NONE)
        read_text_line(file, media_path, sizeof media_path);
    std::fclose(file);
}
