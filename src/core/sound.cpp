// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/sound.h"

#include "core/app.h"

void play_sample(int channel, Mix_Chunk *chunk)
{
    if (audio_open && chunk)
        Mix_PlayChannelTimed(channel, chunk, 0, -1);
}

bool mixer_plays_flac()
{
    // Asked once: the answer cannot change while the program runs.
    static const bool plays = (Mix_Init(MIX_INIT_FLAC) & MIX_INIT_FLAC) != 0;
    return plays;
}
