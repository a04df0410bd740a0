// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/music_keys.h"

#include "core/frame_input.h"
#include "music/playback.h"
#include "store/settings.h"

MusicKey handle_music_keys()
{
    // A replay's music keys are used up as they were when it was recorded,
    // but the music and its volume stay the listener's.
    const bool own = !feeding_frame_input();
    if (is_down(VOLUME_DOWN_KEYS)) {
        forget_controls();
        if (own)
            step_volume(0);
        return MUSIC_KEY_VOLUME;
    }
    if (is_down(VOLUME_UP_KEYS)) {
        forget_controls();
        if (own)
            step_volume(1);
        return MUSIC_KEY_VOLUME;
    }
    if (is_down(NEXT_TRACK_KEYS)) {
        if (own && settings.music_enabled == 1)
            play_next_track();
        forget_controls();
        return MUSIC_KEY_TRACK;
    }
    return MUSIC_KEY_NONE;
}
