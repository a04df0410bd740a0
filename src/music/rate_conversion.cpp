// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/rate_conversion.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Frames of the track's own sound converted at a time: a multiple of eight,
// so the classic library's halving and doubling filters, which work on
// pairs of frames, never meet half a pair.
constexpr std::size_t CHUNK_FRAMES = 1024;

}  // namespace

ConvertingDecoder::~ConvertingDecoder()
{
    stop_resampler(resampler);
}

int ConvertingDecoder::read(Sint16 *stereo, int frames)
{
    int done = 0;
    while (done < frames) {
        if (handed_frames == ready_frames && !convert_chunk())
            break;
        const int n = std::min(frames - done, ready_frames - handed_frames);
        std::memcpy(stereo + 2 * done, ready + 2 * handed_frames, static_cast<std::size_t>(n) * 4);
        handed_frames += n;
        done += n;
    }
    return done;
}

std::size_t ConvertingDecoder::decoded_frames() const
{
    return decoded.channels > 0 ? (decoded.samples.size() - decoded_used) / decoded.channels : 0;
}

// Decodes until a whole chunk waits, the track ends, or its shape changes
// (a chained Ogg file may change its rate or channels).
void ConvertingDecoder::decode_chunk()
{
    decoded.samples.erase(decoded.samples.begin(), decoded.samples.begin() + decoded_used);
    decoded_used = 0;
    while (!decoder_done && waiting.samples.empty() && decoded_frames() < CHUNK_FRAMES) {
        stretch.samples.clear();
        if (!decode_more(stretch) || stretch.channels <= 0 || stretch.rate <= 0) {
            decoder_done = true;
            break;
        }
        if (decoded.samples.empty()) {
            decoded.channels = stretch.channels;
            decoded.rate = stretch.rate;
        } else if (stretch.channels != decoded.channels || stretch.rate != decoded.rate) {
            std::swap(waiting, stretch);
            break;
        }
        decoded.samples.insert(decoded.samples.end(), stretch.samples.begin(), stretch.samples.end());
    }
}

// The converters for sound of this shape, and buffers sized as they ask.
// SDL converts the rate too where there is no resampler (the handheld).
bool ConvertingDecoder::build_converter(int new_channels, int new_rate)
{
    stop_resampler(resampler);
    resampler = new_rate == mixer_rate ? nullptr : start_resampler(new_rate, mixer_rate);
    const int after_sdl = resampler ? new_rate : mixer_rate;
    if (new_channels > 255 || SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(new_channels), new_rate,
                                                AUDIO_S16SYS, 2, after_sdl) < 0)
        return false;
    if (resampler)
        resampled.assign((CHUNK_FRAMES * mixer_rate / new_rate + 64) * 2, 0);
    flushed = false;
    channels = new_channels;
    rate = new_rate;
    work.assign(CHUNK_FRAMES * channels * 2 * static_cast<std::size_t>(std::max(cvt.len_mult, 1)), 0);
    return true;
}

// The chunk through the resampler; its filter keeps the last few frames.
bool ConvertingDecoder::take_resampled(const Sint16 *stereo, int frames)
{
    ready = resampled.data();
    ready_frames = resample(resampler, stereo, frames, resampled.data(), static_cast<int>(resampled.size() / 2));
    return ready_frames > 0;
}

bool ConvertingDecoder::convert_chunk()
{
    handed_frames = ready_frames = 0;
    for (;;) {
        decode_chunk();
        const std::size_t frames = std::min(decoded_frames(), CHUNK_FRAMES);
        if (frames == 0) {
            // At the end of a shape, what the resampler's filter still holds.
            if (resampler && !flushed) {
                flushed = true;
                const int latency = resampler_latency(resampler);
                std::vector<Sint16> silence(static_cast<std::size_t>(latency) * 2, 0);
                if (latency > 0 && take_resampled(silence.data(), latency))
                    return true;
            }
            if (waiting.samples.empty())
                return false;
            std::swap(decoded, waiting);
            waiting.samples.clear();
            decoded_used = 0;
            continue;
        }
        if ((decoded.channels != channels || decoded.rate != rate) &&
            !build_converter(decoded.channels, decoded.rate))
            return false;
        // The last chunk of a shape is made whole pairs with silence, less
        // than half a millisecond.
        const std::size_t bytes = frames * channels * 2;
        const std::size_t padded = (frames + 7) / 8 * 8 * channels * 2;
        std::memcpy(work.data(), decoded.samples.data() + decoded_used, bytes);
        std::memset(work.data() + bytes, 0, padded - bytes);
        decoded_used += frames * channels;
        cvt.buf = work.data();
        cvt.len = static_cast<int>(padded);
        if (cvt.needed)
            SDL_ConvertAudio(&cvt);
        else
            cvt.len_cvt = cvt.len;
        const Sint16 *stereo = reinterpret_cast<const Sint16 *>(work.data());
        const int stereo_frames = cvt.len_cvt / 4;
        if (resampler ? take_resampled(stereo, stereo_frames) : (ready = stereo, ready_frames = stereo_frames) > 0)
            return true;
    }
}
