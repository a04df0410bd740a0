// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "store/window_file.h"

#include <cstdio>

#include "core/data_folders.h"
#include "core/platform.h"
#include "store/key_value_file.h"

// Turns the window choice into key=value lines and back. Loading starts from the defaults and sets
// a part only when parse_number accepts its value, so the last accepted pair for a key wins.
WindowChoice load_window_choice()
{
    WindowChoice choice;
    for (const KeyValue &pair : read_key_values(save_path(WINDOW_FILE_NAME))) {
        int n = 0;
        if (pair.key == "scale" && parse_number(pair.value, 0, MAX_WINDOW_SCALE, n))
            choice.scale = n;
        else if (pair.key == "fullscreen" && parse_number(pair.value, 0, 1, n))
            choice.fullscreen = n == 1;
    }
    return choice;
}

SaveResult save_window_choice(const WindowChoice &choice)
{
    // The longest text is 31 characters, with an eleven-character scale, so length is never that
    // of a cut text.
    char text[64];
    const int length = std::snprintf(text, sizeof text, "scale=%d\nfullscreen=%d\n", choice.scale,
                                     choice.fullscreen ? 1 : 0);
    const SaveResult result = save_file(save_path(WINDOW_FILE_NAME), text, static_cast<std::size_t>(length));
    sync_storage();
    return result;
}
