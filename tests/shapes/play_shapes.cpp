// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Plays every track in a folder through the game's own playback code, as a
// player would meet it: picked, skipped away from and back to while it
// decodes, paused, resumed, turned down and up, and played to its end. Run
// under valgrind by tests/music_shapes.py, once per SDL library.
//
//   tessel_play_shapes FOLDER SECONDS [TRACK...]
//
// SDL's disk sound driver writes what the mixer puts out into a pipe that
// this program reads, so the mixer runs only as far ahead as the reader lets
// it (the pipe holds a buffer or two) and nothing waits on a clock; the
// mixer's post-mix hook hears each buffer as the game made it. Each track of FOLDER must load, sound for
// SECONDS (within 8 %: a track brought to the wrong rate sounds longer or
// shorter), stay silent while paused and end; each TRACK (the game's own,
// longer) must load and sound for three seconds. Prints a line per track and
// exits 1 when any fails.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app.h"
#include "music/library.h"
#include "music/music_stream.h"
#include "music/playback.h"
#include "store/settings.h"

namespace {

int pipe_fd = -1;
// Counted on the audio thread by the mixer's post-mix hook.
std::atomic<int> buffers{0};
std::atomic<int> sounding{0};  // buffers with any sample not silent

void hear_buffer(void *, Uint8 *stream, int len)
{
    const Sint16 *samples = reinterpret_cast<const Sint16 *>(stream);
    if (std::any_of(samples, samples + len / 2, [](Sint16 s) { return s != 0; }))
        ++sounding;
    ++buffers;
}

// Lets the mixer put out `count` more buffers, or fewer when `done` holds;
// false when it stalls for a minute.
template <typename Done>
bool listen(int count, Done done)
{
    const int until = buffers + count;
    char drained[256];
    while (buffers < until && !done()) {
        pollfd ready{pipe_fd, POLLIN, 0};
        if (poll(&ready, 1, 60000) != 1 || read(pipe_fd, drained, sizeof drained) <= 0)
            return false;
    }
    return true;
}
bool listen(int count)
{
    return listen(count, [] { return false; });
}
bool ended()
{
    return music_finished == 1;
}

// One track, with every control the player has; empty when all went well.
std::string play_one(int track, double seconds, bool to_the_end, int buffers_per_second)
{
    play_track(track);
    if (current_track != track || !current_music || !music_playing())
        return "does not load";
    // Skipped away from and back to while the audio thread decodes it.
    listen(3);
    play_previous_track();
    listen(2);
    // Silence until it starts again, so every sound heard after is its own.
    halt_music();
    listen(12);
    const int from = sounding;
    play_track(track);
    if (current_track != track || !current_music)
        return "does not load again";
    listen(buffers_per_second / 4);
    // Paused: silence, the place kept.
    pause_or_resume_music();
    if (!music_paused())
        return "does not pause";
    listen(8);
    const int at_pause = sounding;
    listen(20);
    if (sounding != at_pause)
        return "sounds while paused";
    pause_or_resume_music();
    if (music_paused() || !music_playing())
        return "does not resume";
    // The volume keys, down and back up.
    for (int step = 0; step < 6; ++step) {
        step_volume(0);
        listen(1);
    }
    for (int step = 0; step < 6; ++step) {
        step_volume(1);
        listen(1);
    }
    const int expected = static_cast<int>(seconds * buffers_per_second);
    if (!to_the_end) {
        listen(expected, ended);
        return ended() ? "ended before " + std::to_string(seconds) + " s" : "";
    }
    if (!listen(expected * 3, ended) || !ended())
        return "does not end";
    listen(8);  // what the pipe still held
    const int heard = sounding - from;
    if (std::abs(heard - expected) > expected * 8 / 100)
        return "sounded " + std::to_string(heard) + " buffers, not " + std::to_string(expected);
    return "";
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: tessel_play_shapes FOLDER SECONDS [TRACK...]\n");
        return 2;
    }
    std::vector<std::string> shapes;
    for (const auto &entry : std::filesystem::directory_iterator(argv[1]))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
            shapes.push_back(entry.path().string());
    std::sort(shapes.begin(), shapes.end());
    const int fixtures = static_cast<int>(shapes.size());
    for (int i = 3; i < argc; ++i)
        shapes.push_back(argv[i]);

    // The pipe SDL's disk driver writes into; opened for reading first, so
    // the driver's open does not wait for a reader.
    char folder[] = "/tmp/tessel-shapes-XXXXXX";
    if (!mkdtemp(folder))
        return 2;
    const std::string fifo = std::string(folder) + "/sound";
    if (mkfifo(fifo.c_str(), 0600) != 0 || (pipe_fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK)) < 0)
        return 2;
    fcntl(pipe_fd, F_SETPIPE_SZ, 4096);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", fifo.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    if (!getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    // At the end the reader goes first: the driver's writes then fail
    // instead of ending the program.
    std::signal(SIGPIPE, SIG_IGN);

    const bool started = start_sdl() && audio_open;
    unlink(fifo.c_str());
    rmdir(folder);
    if (!started) {
        std::fprintf(stderr, "tessel_play_shapes: no sound device\n");
        return 2;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const int buffers_per_second = rate / 256;
    settings.music_enabled = 1;
    settings.volume_level = 10;
    apply_volume();
    forget_playlist();
    for (const std::string &path : shapes)
        add_playlist_entry(path.c_str());
    when_stream_ends(music_finished_hook);
    Mix_SetPostMix(hear_buffer, nullptr);

    int failed = 0;
    for (int track = 0; track < playlist_count; ++track) {
        const bool fixture = track < fixtures;
        const std::string fault = play_one(track, fixture ? std::atof(argv[2]) : 3.0, fixture, buffers_per_second);
        std::printf("%s  %s%s%s\n", fault.empty() ? "ok  " : "FAIL", playlist[track].path,
                    fault.empty() ? "" : ": ", fault.c_str());
        failed += !fault.empty();
    }
    Mix_SetPostMix(nullptr, nullptr);
    when_stream_ends(nullptr);
    stream_track(nullptr);
    current_music = nullptr;
    close(pipe_fd);
    Mix_CloseAudio();
    SDL_Quit();
    std::printf("%d passed, %d failed\n", playlist_count - failed, failed);
    return failed ? 1 : 0;
}
