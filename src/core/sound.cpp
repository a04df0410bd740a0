// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/sound.h"

#include "core/app.h"

void play_sample(int channel, Mix_Chunk *chunk)
{
    if (audio_open && chunk)
        Mix_PlayChannelTimed(channel, chunk, 0, -1);
}
