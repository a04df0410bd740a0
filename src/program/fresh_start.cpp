// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "program/fresh_start.h"

#include "core/core_reset.h"
#include "game/game_reset.h"
#include "music/music_reset.h"
#include "screens/screens_reset.h"
#include "store/store_reset.h"

// Calls each floor's own reset in turn; the verify server runs it before every replay, so it must
// bear repeating.
void reset_every_floor()
{
    reset_core_state();
    reset_store_state();
    reset_music_state();
    reset_game_state();
    reset_screens_state();
}
