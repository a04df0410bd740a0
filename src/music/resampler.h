// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// A rate converter for interleaved 16-bit stereo that keeps its state from
// one chunk to the next: libspeexdsp's resampler, on the desktop. The
// handheld's build (TESSEL_INTEGER_DECODERS) has none: its floating-point
// filter would cost the handheld, which has no floating-point unit, more than
// a whole frame for each frame of music (docs/performance.md), so the rate is
// left to SDL's integer converter there (music/rate_conversion.h).
#pragma once
#include <SDL.h>

struct Resampler;

// From `from` to `to` frames a second; null when this build has no
// resampler, or it cannot be made.
Resampler *start_resampler(int from, int to);
void stop_resampler(Resampler *resampler);

// Converts `frames` frames into `out`, which has room for `room`; the
// filter holds the last few back for the next call. Returns the frames put out.
int resample(Resampler *resampler, const Sint16 *stereo, int frames, Sint16 *out, int room);

// How many frames of silence push out the frames the filter holds back.
int resampler_latency(Resampler *resampler);
