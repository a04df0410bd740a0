#include "music/playback.h"

#include "core/app.h"
#include "core/platform.h"
#include "music/library.h"
#include "music/track_tags.h"
#include "store/settings.h"

int current_track = -1;
Mix_Music *current_music = nullptr;
volatile Uint8 music_finished = 1;  // nothing plays yet: the first duties start a track

namespace {

int track_after(int track)
{
    return track + 1 >= playlist_count || track + 1 < 0 ? 0 : track + 1;
}

}  // namespace

void music_finished_hook()
{
    music_finished = 1;
}

void play_next_track()
{
    if (!audio_open || playlist_count <= 0)
        return;
    Mix_HaltMusic();
    // Cleared after the halt, so a mixer that reports halted tracks as
    // finished cannot make every frame skip a track.
    music_finished = 0;
    Mix_FreeMusic(current_music);
    current_music = nullptr;

    // One pass at most: when no entry loads the music stays stopped.
    int track = track_after(current_track);
    for (int tried = 0; tried < playlist_count; ++tried) {
        // A pipe would block the load and a device would feed the mixer
        // without end, with its lock held: only regular files are tracks.
        if (is_regular_file(playlist[track].path))
            current_music = Mix_LoadMUS(playlist[track].path);
        if (current_music)
            break;
        track = track_after(track);
    }
    current_track = track;
    if (!current_music)
        return;

    Mix_PlayMusic(current_music, 1);
    track_start_ticks = SDL_GetTicks();
    banner_rising = 1;
    set_track_names(playlist[current_track]);
    set_banner_names(playlist[current_track]);
}

void keep_music_playing()
{
    if (settings.music_enabled != 1)
        return;
    if (audio_open)
        Mix_HookMusicFinished(music_finished_hook);
    if (music_finished == 1)
        play_next_track();
}

void perform_music_duties()
{
    keep_music_playing();
    if (settings.music_enabled == 1)
        draw_now_playing(BANNER_FROM_BOTTOM);
}
