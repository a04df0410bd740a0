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

// Each channel's place, by count and order: L left, R right, C both (a
// centre, or a mono track's one channel), - neither (the low-frequency
// effects, which stereo leaves out).
const char *channel_places(int channels, ChannelOrder order)
{
    static const char *const VORBIS[] = {"C", "LR", "LCR", "LRLR", "LCRLR", "LCRLR-", "LCRLRC-", "LCRLRLR-"};
    static const char *const FLAC[] = {"C", "LR", "LRC", "LRLR", "LRCLR", "LRC-LR", "LRC-CLR", "LRC-LRLR"};
    return (order == FLAC_CHANNELS ? FLAC : VORBIS)[channels - 1];
}

}  // namespace

bool sound_shape_plays(int channels, int rate)
{
    return channels >= 1 && channels <= MOST_PLAYED_CHANNELS && rate >= LOWEST_PLAYED_RATE &&
           rate <= HIGHEST_PLAYED_RATE;
}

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
        // Sound of a shape that is not played ends the track where it starts.
        if (!decode_more(stretch) || !sound_shape_plays(stretch.channels, stretch.rate)) {
            decoder_done = true;
            break;
        }
        budget.sound_reached();
        if (decoded.samples.empty()) {
            decoded.channels = stretch.channels;
            decoded.rate = stretch.rate;
            decoded.order = stretch.order;
        } else if (stretch.channels != decoded.channels || stretch.rate != decoded.rate) {
            std::swap(waiting, stretch);
            break;
        }
        decoded.samples.insert(decoded.samples.end(), stretch.samples.begin(), stretch.samples.end());
    }
}

// The converters for sound of this shape, and buffers sized as they ask.
// SDL converts the rate where there is no resampler (the handheld): within
// the rates played, classic SDL's converter needs at most three halvings
// (192 kHz) or one doubling (8 kHz).
bool ConvertingDecoder::build_converter(int new_channels, int new_rate)
{
    stop_resampler(resampler);
    resampler = nullptr;
    if (!sound_shape_plays(new_channels, new_rate))
        return false;
    resampler = new_rate == mixer_rate ? nullptr : start_resampler(new_rate, mixer_rate);
    const int after_sdl = resampler ? new_rate : mixer_rate;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 2, new_rate, AUDIO_S16SYS, 2, after_sdl) < 0)
        return false;
    if (resampler)
        resampled.assign((CHUNK_FRAMES * mixer_rate / LOWEST_PLAYED_RATE + 64) * 2, 0);
    flushed = false;
    channels = new_channels;
    rate = new_rate;
    order = decoded.order;
    work.assign(CHUNK_FRAMES * 2 * 2 * static_cast<std::size_t>(std::max(cvt.len_mult, 1)), 0);
    return true;
}

// Every channel into left and right: a side channel counts twice what a
// centre does, and each side is the average of what goes into it, so it
// never clips.
void ConvertingDecoder::mix_to_stereo(const Sint16 *from, std::size_t frames, Sint16 *to) const
{
    if (channels == 2) {
        std::memcpy(to, from, frames * 4);
        return;
    }
    int left[MOST_PLAYED_CHANNELS] = {}, right[MOST_PLAYED_CHANNELS] = {};
    int left_total = 0, right_total = 0;
    const char *places = channel_places(channels, order);
    for (int c = 0; c < channels; ++c) {
        left[c] = places[c] == 'L' ? 2 : places[c] == 'C' ? 1 : 0;
        right[c] = places[c] == 'R' ? 2 : places[c] == 'C' ? 1 : 0;
        left_total += left[c];
        right_total += right[c];
    }
    for (std::size_t i = 0; i < frames; ++i, from += channels) {
        int l = 0, r = 0;
        for (int c = 0; c < channels; ++c) {
            l += left[c] * from[c];
            r += right[c] * from[c];
        }
        *to++ = static_cast<Sint16>(l / left_total);
        *to++ = static_cast<Sint16>(r / right_total);
    }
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
        // than a millisecond.
        const std::size_t bytes = frames * 4;
        const std::size_t padded = (frames + 7) / 8 * 8 * 4;
        mix_to_stereo(decoded.samples.data() + decoded_used, frames, reinterpret_cast<Sint16 *>(work.data()));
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
