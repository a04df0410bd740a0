// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/music_stream.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace {

// Set from the main thread under the audio lock; read by the audio thread,
// which holds that lock while it mixes. A plain pointer, freed only by
// stream_track: a static destructor at exit would free the track under an
// audio thread that still reads it.
TrackDecoder *track = nullptr;
bool paused = false;
bool stopped = true;  // ended or halted
void (*end_hook)() = nullptr;

// One pass of the decoder at a time; the mixer asks for 256 frames.
constexpr int PIECE_FRAMES = 1024;
Sint16 piece[PIECE_FRAMES * 2];

// The mixer's music hook: fills `stream` (16-bit stereo at the mixer's rate)
// with the track at the music volume, or with silence.
void mix_track(void *, Uint8 *stream, int len)
{
    std::memset(stream, 0, static_cast<std::size_t>(len));
    if (!track || paused || stopped)
        return;
    const int volume = Mix_VolumeMusic(-1);
    for (int offset = 0; offset < len;) {
        const int frames = std::min(PIECE_FRAMES, (len - offset) / 4);
        if (frames == 0)
            break;
        const int got = track->read(piece, frames);
        SDL_MixAudio(stream + offset, reinterpret_cast<Uint8 *>(piece), static_cast<Uint32>(got) * 4, volume);
        offset += got * 4;
        if (got < frames) {
            stopped = true;
            if (end_hook)
                end_hook();
            return;
        }
    }
}

}  // namespace

void stream_track(std::unique_ptr<TrackDecoder> next)
{
    // Registered with every track: Mix_HookMusic takes the lock itself.
    Mix_HookMusic(mix_track, nullptr);
    TrackDecoder *old = track;
    SDL_LockAudio();
    track = next.release();
    paused = false;
    stopped = !track;
    SDL_UnlockAudio();
    // The old track is freed here, outside the lock: closing a file can wait.
    delete old;
}

void halt_stream()
{
    SDL_LockAudio();
    stopped = true;
    SDL_UnlockAudio();
}

void pause_stream(bool pause)
{
    SDL_LockAudio();
    paused = pause;
    SDL_UnlockAudio();
}

bool stream_paused()
{
    return paused;
}

bool stream_playing()
{
    SDL_LockAudio();
    const bool playing = track && !stopped;
    SDL_UnlockAudio();
    return playing;
}

void when_stream_ends(void (*hook)())
{
    if (hook == end_hook)
        return;
    SDL_LockAudio();
    end_hook = hook;
    SDL_UnlockAudio();
}
