#include "core/sound.h"

#include "core/app.h"
#include "core/assets.h"
#include "store/settings.h"

void play_sample(int channel, Mix_Chunk *chunk)
{
    if (audio_open && chunk)
        Mix_PlayChannelTimed(channel, chunk, 0, -1);
}

void play_speech(Mix_Chunk *chunk)
{
    if (settings.speech_enabled == 1)
        play_sample(CHANNEL_SPEECH, chunk);
}

void play_click()
{
    if (settings.sfx_enabled == 1)
        play_sample(CHANNEL_SFX, sfx_click);
}
