// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "program/shutdown.h"

#include <SDL_mixer.h>

#include "core/app.h"
#include "core/assets.h"
#include "core/platform.h"
#include "music/music_stream.h"
#include "music/playback.h"
#include "screens/menu_cursor.h"
#include "screens/menu_ridadiz.h"

void release_everything()
{
    free_images_and_samples();
    free_menu_ridadiz_images();
    free_cursor_image();
    if (audio_open) {
        // The track is taken from the audio thread before it is freed.
        when_stream_ends(nullptr);
        stream_track(nullptr);
        current_music = nullptr;
        Mix_CloseAudio();
        audio_open = false;
    }
    close_fonts();
}

void shutdown_to_menu()
{
    release_everything();
    exec_handheld_menu();
}
