// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

/* SDL's sound in the browser. SDL 1.2 feeds a device from a thread of its
   own; the page has none to give, so this driver tells SDL the device runs by
   itself (OpenAudio returns 1, and SDL starts no thread), and the page's audio
   processing asks for each buffer through tessel_page_mix_audio
   (web/library_tessel.js plays it). The driver takes the place of SDL's
   "dummy" sound driver, by that driver's entry in SDL's table. */
#include "SDL_config.h"
#include "SDL_audio.h"
#include "audio/SDL_audio_c.h"
#include "audio/SDL_sysaudio.h"

#include <emscripten.h>

extern int tessel_page_open_audio(int frequency, int channels, int samples);
extern void tessel_page_close_audio(void);

static SDL_AudioDevice *open_device = NULL;

static int WEB_OpenAudio(SDL_AudioDevice *device, SDL_AudioSpec *spec)
{
    /* The page plays signed 16-bit samples in the machine's order; SDL
       converts anything else the game asks for. */
    spec->format = AUDIO_S16LSB;
    if (spec->channels > 2)
        spec->channels = 2;
    SDL_CalculateAudioSpec(spec);
    if (!tessel_page_open_audio(spec->freq, spec->channels, spec->samples)) {
        SDL_SetError("The page has no sound");
        return -1;
    }
    open_device = device;
    return 1;
}

static void WEB_CloseAudio(SDL_AudioDevice *device)
{
    (void)device;
    open_device = NULL;
    tessel_page_close_audio();
}

static void WEB_DeleteDevice(SDL_AudioDevice *device)
{
    SDL_free(device);
}

static int WEB_Available(void)
{
    return 1;
}

static SDL_AudioDevice *WEB_CreateDevice(int index)
{
    SDL_AudioDevice *device = (SDL_AudioDevice *)SDL_malloc(sizeof *device);
    (void)index;
    if (!device) {
        SDL_OutOfMemory();
        return NULL;
    }
    SDL_memset(device, 0, sizeof *device);
    device->OpenAudio = WEB_OpenAudio;
    device->CloseAudio = WEB_CloseAudio;
    device->free = WEB_DeleteDevice;
    return device;
}

AudioBootStrap DUMMYAUD_bootstrap = {"web", "The page's sound", WEB_Available, WEB_CreateDevice};

/* Called by the page for every buffer it plays: `length` bytes of sound in
   the format opened, silence while the sound is paused or closed. */
EMSCRIPTEN_KEEPALIVE void tessel_page_mix_audio(Uint8 *stream, int length)
{
    SDL_AudioDevice *device = open_device;
    const int silence = device ? device->spec.silence : 0;
    SDL_memset(stream, silence, (size_t)length);
    if (!device || !device->enabled || device->paused || !device->spec.callback)
        return;
    SDL_mutexP(device->mixer_lock);
    device->spec.callback(device->spec.userdata, stream, length);
    SDL_mutexV(device->mixer_lock);
}
