// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The music the mixer plays: one track's decoder, read on SDL's audio thread
// through Mix_HookMusic, at the mixer's music volume (Mix_VolumeMusic, which
// the hook would otherwise pass by). SDL_mixer mixes the clicks and speech
// over it as before. Every call here takes the audio lock for what it
// changes, so the audio thread never reads a track being swapped or freed.
#pragma once
#include <memory>

#include "music/track_decoder.h"

// Hands `track` to the mixer in place of the one it played, which is freed;
// it plays from where its decoder stands, unpaused. Null hands none: silence.
void stream_track(std::unique_ptr<TrackDecoder> track);

// The track stops where it is, as if it had ended, but without the end hook;
// it stays handed over until the next stream_track.
void halt_stream();

// A paused track is silent and keeps its place.
void pause_stream(bool paused);
bool stream_paused();

// A track is handed over and has neither reached its end nor been halted
// (a paused track is still playing).
bool stream_playing();

// Called on the audio thread once the track has reached its end (null: none).
void when_stream_ends(void (*hook)());
