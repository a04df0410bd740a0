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

int ConvertingDecoder::read(Sint16 *stereo, int frames)
{
    int done = 0;
    while (done < frames) {
        if (handed_bytes == converted_bytes && !convert_chunk())
            break;
        const int n = std::min(frames - done, (converted_bytes - handed_bytes) / 4);
        std::memcpy(stereo + 2 * done, work.data() + handed_bytes, static_cast<std::size_t>(n) * 4);
        handed_bytes += n * 4;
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

// The converter for sound of this shape, and a buffer sized as SDL asks.
bool ConvertingDecoder::build_converter(int new_channels, int new_rate)
{
    if (new_channels > 255 ||
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(new_channels), new_rate, AUDIO_S16SYS, 2,
                          mixer_rate) < 0)
        return false;
    channels = new_channels;
    rate = new_rate;
    work.assign(CHUNK_FRAMES * channels * 2 * cvt.len_mult, 0);
    return true;
}

bool ConvertingDecoder::convert_chunk()
{
    converted_bytes = handed_bytes = 0;
    for (;;) {
        decode_chunk();
        const std::size_t frames = std::min(decoded_frames(), CHUNK_FRAMES);
        if (frames == 0) {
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
        converted_bytes = cvt.len_cvt / 4 * 4;
        if (converted_bytes > 0)
            return true;
    }
}
