// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/effects.h"

#include "core/assets.h"
#include "core/sound.h"
#include "store/settings.h"

void play_speech(Mix_Chunk *chunk)
{
    // Only the value 1 switches speech on; with any other setting nothing is sent to the speech
    // channel.
    if (settings.speech_enabled == 1)
        play_sample(CHANNEL_SPEECH, chunk);
}

void play_click()
{
    if (settings.sfx_enabled == 1)
        play_sample(CHANNEL_SFX, sfx_click);
}
