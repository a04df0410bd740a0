// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/resampler.h"

#ifndef TESSEL_INTEGER_DECODERS
#include <speex/speex_resampler.h>

// Wraps one libspeexdsp stereo state per track, which carries filter history between calls, so
// chunks must arrive in order from start to stop; the integer build gets stubs that convert
// nothing.
struct Resampler {
    SpeexResamplerState *state;
};

Resampler *start_resampler(int from, int to)
{
    int error = 0;
    SpeexResamplerState *state = speex_resampler_init(2, static_cast<spx_uint32_t>(from), static_cast<spx_uint32_t>(to),
                                                      SPEEX_RESAMPLER_QUALITY_DEFAULT, &error);
    if (!state)
        return nullptr;
    // The filter's delay is not put out at the start: the track starts at once.
    speex_resampler_skip_zeros(state);
    return new Resampler{state};
}

void stop_resampler(Resampler *resampler)
{
    // Null is accepted here, but the state must go before the struct holding it.
    if (resampler)
        speex_resampler_destroy(resampler->state);
    delete resampler;
}

int resample(Resampler *resampler, const Sint16 *stereo, int frames, Sint16 *out, int room)
{
    // Both counts are per channel and updated by the call: 441 frames are 882 samples, and at 44.1
    // to 48 kHz need room for about 480.
    spx_uint32_t in = static_cast<spx_uint32_t>(frames), made = static_cast<spx_uint32_t>(room);
    speex_resampler_process_interleaved_int(resampler->state, stereo, &in, out, &made);
    return static_cast<int>(made);
}

int resampler_latency(Resampler *resampler)
{
    // Counted at the input rate, so the silence goes in through resample().
    return speex_resampler_get_input_latency(resampler->state);
}

#else

Resampler *start_resampler(int, int)
{
    return nullptr;
}

void stop_resampler(Resampler *) {}

int resample(Resampler *, const Sint16 *, int, Sint16 *, int)
{
    return 0;
}

int resampler_latency(Resampler *)
{
    return 0;
}

#endif
