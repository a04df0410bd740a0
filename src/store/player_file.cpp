// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "store/player_file.h"

#include <cstdio>

#include "core/data_folders.h"
#include "core/platform.h"
#include "store/key_value_file.h"

// Loading starts from the defaults and lets each valid line override them, so the later of two
// lines wins; saving writes the whole text, then syncs the storage.
PlayerPrefs player_prefs;

PlayerPrefs load_player_prefs()
{
    PlayerPrefs prefs;
    for (const KeyValue &pair : read_key_values(save_path(PLAYER_FILE_NAME))) {
        int n = 0;
        if (pair.key == "shuffle" && parse_number(pair.value, 0, 1, n))
            prefs.shuffle = n == 1;
    }
    return prefs;
}

SaveResult save_player_prefs(const PlayerPrefs &prefs)
{
    char text[32];
    // Always 10 characters, so the text fits and `length` is its full size.
    const int length = std::snprintf(text, sizeof text, "shuffle=%d\n", prefs.shuffle ? 1 : 0);
    const SaveResult result = save_file(save_path(PLAYER_FILE_NAME), text, static_cast<std::size_t>(length));
    sync_storage();
    return result;
}
