// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game_support.h"

#include <cstdlib>

#include "core/app.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/random.h"
#include "core/sound.h"
#include "game/game_reset.h"
#include "game/images.h"
#include "store/settings.h"

Square &put_square(int i, Uint8 type, Uint8 size, Uint8 direction, int x, int y, int speed)
{
    Square &s = ridadiz[i];
    s.active = 1;
    s.type = type;
    s.size = size;
    s.direction = direction;
    s.x = x;
    s.y = y;
    s.speed = speed;
    s.saved_speed = speed;
    s.prior_type = 0;
    s.image = square_image(type, size);
    return s;
}

Mix_Chunk *sound_marker()
{
    return speech_levelup;  // play never says it
}

void mark_sound_channels()
{
    if (!audio_open)
        return;
    for (int channel : {CHANNEL_SFX, CHANNEL_SPEECH}) {
        Mix_PlayChannelTimed(channel, sound_marker(), 0, -1);
        Mix_HaltChannel(channel);
    }
}

Mix_Chunk *last_sample(int channel)
{
    return audio_open ? Mix_GetChunk(channel) : nullptr;
}

void start_state(Uint8 mode)
{
    reset_game_state();
    game_mode = mode;
    place_players();
    game_running = 1;
    clear_input_table();
    seed_random_numbers(1234);
}

void PlayTest::SetUp()
{
    GameFixture::SetUp();
    harness::fresh_start_with_music_off();  // play tests leave the music player alone
    start_state(MODE_NORMAL);
}

void PlayTest::TearDown()
{
    // A window close in one test must not end the next.
    reset_every_floor();
}
