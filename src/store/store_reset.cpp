// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "store/store_reset.h"

#include "store/player_file.h"
#include "store/settings.h"

void reset_store_state()
{
    settings = DEFAULT_SETTINGS;
    player_prefs = PlayerPrefs{};
}
