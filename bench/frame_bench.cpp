// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// What a frame costs. The real screens run headless against the test
// harness's clock, so the pacing wait costs nothing and the time between two
// presentations is the frame's own work.
//
//   tessel_bench                      Google Benchmark: every frame type, a
//                                     line of text, memory over long play
//   tessel_bench --scene=NAME [--frames=N | --visits=N]
//                                     visits of one screen until N frames are
//                                     presented (10,000 by default), or N
//                                     visits; prints the median measured
//                                     frame and the peak resident memory. Under
//                                     callgrind with --collect-atstart=no only
//                                     the measured frames are counted.
//   tessel_bench ... --text-cache=off every text rendered anew each frame
//   tessel_bench --music=FILE [--frames=N] [--through-mixer]
//                                     the audio thread playing FILE as the
//                                     game does (its decoders, streamed into
//                                     the mixer) for N frames' worth (90 by
//                                     default), counted by callgrind from well
//                                     into the track (run with
//                                     --collect-atstart=no); --through-mixer
//                                     plays it with SDL_mixer's own decoders
//                                     (Mix_LoadMUS), as the game did before
//   tessel_bench --frame-hashes       a hash of every frame each scene presents,
//                                     to show that a change draws the same
//   tessel_bench --library=N          N tagged tracks scanned, read from the
//                                     playlist, and the media player opened
//                                     and paged through (library_bench.h)
//   tessel_bench --present[=WxH,...]  what presenting a frame costs in windows of
//                                     these sizes (the scaling into the window
//                                     and the library's flip); the video driver
//                                     comes from SDL_VIDEODRIVER (dummy when unset)
//   tessel_bench --present-cpu[=N] [--full-screen] [--xserver-pid=PID]
//                                     the game's window (or full screen) on the
//                                     display given: the process's and the X
//                                     server's CPU time per frame presented 30
//                                     times a second, over N frames (300)
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/app.h"
#include "core/assets.h"
#include "program/fresh_start.h"
#include "program/loading.h"
#include "core/draw.h"
#include "core/text_cache.h"
#include "core/window.h"
#include "game/state.h"
#include "music/music_stream.h"
#include "music/track_decoder.h"
#include "harness/harness.h"
#include "library_bench.h"
#include "present_cpu.h"
#include "scenes.h"
#include "screens/mode_select.h"
#include "screens/title_menu.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double FRAME_BUDGET_US = 1e6 / FRAME_RATE;

long resident_kib()
{
    long pages = 0, resident = 0;
    std::FILE *f = std::fopen("/proc/self/statm", "r");
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peak_resident_kib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double median_us(std::vector<long long> ns)
{
    if (ns.empty())
        return 0.0;
    const size_t mid = ns.size() / 2;
    std::nth_element(ns.begin(), ns.begin() + mid, ns.end());
    return ns[mid] / 1000.0;
}

// Times each measured frame from the presentation before it to its own, and
// has callgrind count only those frames.
struct FrameTimer {
    std::vector<long long> frame_ns;
    int in_window = 0;
    bool counting = false;
    Clock::time_point last;
    // The text cache's look-ups in the measured frames.
    long text_hits = 0, text_misses = 0;
    TextCacheStats at_window{};

    void count(bool on)
    {
        if (counting != on)
            CALLGRIND_TOGGLE_COLLECT;
        counting = on;
    }

    FrameObserver observer(Scene scene)
    {
        const int measured = SCENES[scene].measured;
        FrameObserver o;
        o.window_opens = [this] {
            in_window = 0;
            at_window = text_cache_stats();
            count(true);
            last = Clock::now();
        };
        // Whole nanoseconds: the hook itself does no floating point, which
        // would show in the frame's count of floating-point operations.
        o.frame_done = [this, measured](SDL_Surface *) {
            const Clock::time_point now = Clock::now();
            frame_ns.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(now - last).count());
            last = now;
            if (++in_window == measured) {
                count(false);
                const TextCacheStats now_stats = text_cache_stats();
                text_hits += now_stats.hits - at_window.hits;
                text_misses += now_stats.misses - at_window.misses;
            }
        };
        return o;
    }

    // A visit that ended early must not leave the count running.
    void visit(Scene scene)
    {
        visit_scene(scene, observer(scene));
        count(false);
    }
};

void BM_ScreenFrame(benchmark::State &state, Scene scene)
{
    FrameTimer all;
    for (auto _ : state) {
        FrameTimer one;
        one.visit(scene);
        state.SetIterationTime(median_us(one.frame_ns) / 1e6);
        all.frame_ns.insert(all.frame_ns.end(), one.frame_ns.begin(), one.frame_ns.end());
    }
    const double us = median_us(all.frame_ns);
    state.counters["median_us"] = us;
    state.counters["budget_pct"] = 100.0 * us / FRAME_BUDGET_US;
}
BENCHMARK_CAPTURE(BM_ScreenFrame, title_menu, SCENE_TITLE_MENU)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, game, SCENE_GAME)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, highscores, SCENE_HIGHSCORES)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, name_entry, SCENE_NAME_ENTRY)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

void BM_DrawText(benchmark::State &state)
{
    for (auto _ : state)
        draw_text(screen, "Score: 123456", font_arial12, 120, 120, 160, 160, 160, TEXT_LEFT);
}
BENCHMARK(BM_DrawText)->Unit(benchmark::kMicrosecond);

// Extended games one after another as the player starts them (recorded, the
// replay kept, the end shown), for state.range(0) minutes of frames; reports
// how much the process grew after the first minute, so a leak shows as growth
// that rises with the length of the run.
void BM_LongPlay(benchmark::State &state)
{
    const int frames = static_cast<int>(state.range(0)) * 60 * FRAME_RATE;
    for (auto _ : state) {
        long after_first_minute = 0;
        harness::reset();
        harness::on_flip([&](int frame, SDL_Surface *) {
            if (frame == 60 * FRAME_RATE)
                after_first_minute = resident_kib();
            // leave every screen after a game at once
            if (frame % 90 == 0)
                harness::press_key(frame, SDLK_x);
        });
        harness::stop_after(frames);
        try {
            for (;;)
                play_game(MODE_EXTENDED);
        } catch (const harness::FrameLimit &) {
        }
        harness::reset();
        state.counters["growth_after_first_minute_kib"] = double(resident_kib() - after_first_minute);
        state.counters["frames"] = frames;
    }
}
BENCHMARK(BM_LongPlay)->Arg(10)->Arg(40)->Iterations(1)->Unit(benchmark::kMillisecond);

int run_scene(Scene scene, int visits)
{
    FrameTimer timer;
    const int presented = visits * (SCENES[scene].settle + SCENES[scene].measured);
    for (int i = 0; i < visits; ++i)
        timer.visit(scene);
    std::printf("scene=%s frames=%d measured=%zu median_us=%.1f budget_pct=%.2f peak_rss_kib=%ld"
                " text_hits=%ld text_misses=%ld\n",
                SCENES[scene].name, presented, timer.frame_ns.size(), median_us(timer.frame_ns),
                100.0 * median_us(timer.frame_ns) / FRAME_BUDGET_US, peak_resident_kib(),
                timer.text_hits, timer.text_misses);
    return 0;
}

// What the audio thread spends on a track: its decoding, the mixing and the
// thread's own loop. The mixer's post-mix hook runs at the end of each
// buffer it fills; callgrind counts, in that thread only, from the end of one
// buffer until the end of the `buffers`-th after it, well into the track.
constexpr int MUSIC_LEAD_BUFFERS = 20;
std::atomic<int> music_buffers{0};
int music_buffers_wanted = 0;

void count_music_buffer(void *, Uint8 *, int)
{
    const int n = ++music_buffers;
    if (n == MUSIC_LEAD_BUFFERS || n == MUSIC_LEAD_BUFFERS + music_buffers_wanted)
        CALLGRIND_TOGGLE_COLLECT;
}

int count_music(const char *file, int frames, bool through_mixer)
{
    if (!audio_open) {
        std::fprintf(stderr, "tessel_bench: no sound device\n");
        return 1;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // Buffers of 256 sample frames at the mixer's rate, enough for `frames` frames.
    const int samples_per_frame = rate / FRAME_RATE;
    music_buffers_wanted = (frames * samples_per_frame + 255) / 256;
    Mix_Music *music = nullptr;
    std::unique_ptr<TrackDecoder> decoder;
    if (through_mixer)
        music = Mix_LoadMUS(file);
    else
        decoder = open_track_decoder(file, rate);
    if (!music && !decoder) {
        std::fprintf(stderr, "tessel_bench: cannot load %s\n", file);
        return 1;
    }
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    Mix_SetPostMix(count_music_buffer, nullptr);
    music_buffers = 0;
    if (music)
        Mix_PlayMusic(music, 0);
    else
        stream_track(std::move(decoder));
    while (music_buffers < MUSIC_LEAD_BUFFERS + music_buffers_wanted + 1 && (music ? Mix_PlayingMusic() == 1 : stream_playing()))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Mix_SetPostMix(nullptr, nullptr);
    if (music) {
        Mix_HaltMusic();
        Mix_FreeMusic(music);
    }
    stream_track(nullptr);
    // The counted span in the game's frames (1/30 s each).
    std::printf("music=%s rate=%d channels=%d buffers=%d frames=%.3f\n", file, rate, channels,
                music_buffers_wanted, music_buffers_wanted * 256.0 / samples_per_frame);
    return 0;
}

// FNV-1a over the visible pixels of every presented frame.
struct FrameHash {
    Uint64 value = 1469598103934665603ull;
    int frames = 0;
    void add(SDL_Surface *s)
    {
        SDL_LockSurface(s);
        const int row_bytes = s->w * s->format->BytesPerPixel;
        for (int y = 0; y < s->h; ++y) {
            const Uint8 *row = static_cast<const Uint8 *>(s->pixels) + y * s->pitch;
            for (int i = 0; i < row_bytes; ++i)
                value = (value ^ row[i]) * 1099511628211ull;
        }
        SDL_UnlockSurface(s);
        ++frames;
    }
};

int save_snapshots(const char *dir)
{
    for (int i = 0; i < SCENE_COUNT; ++i) {
        const Scene scene = static_cast<Scene>(i);
        int n = 0;
        FrameObserver o;
        o.frame_done = [&](SDL_Surface *s) {
            if (++n == SCENES[scene].measured / 2)
                harness::save_image(s, std::string(dir) + "/" + SCENES[scene].name + ".bmp");
        };
        visit_scene(scene, o);
    }
    return 0;
}

int print_frame_hashes()
{
    for (int i = 0; i < SCENE_COUNT; ++i) {
        const Scene scene = static_cast<Scene>(i);
        std::srand(1);
        FrameHash hash;
        FrameObserver o;
        o.any_frame = [&hash](SDL_Surface *s) { hash.add(s); };
        visit_scene(scene, o);
        visit_scene(scene, o);
        std::printf("%-12s %4d frames  %016llx\n", SCENES[scene].name, hash.frames,
                    static_cast<unsigned long long>(hash.value));
    }
    return 0;
}

// Presentation alone, window size by window size: the title menu's picture
// is drawn once, then presented frame after frame.
int time_presentation(const char *sizes)
{
    draw_title_menu_picture();
    std::string list = sizes && *sizes ? sizes : "320x240,640x480,960x720,1000x500,1920x1080,3840x2160";
    for (size_t start = 0; start < list.size();) {
        size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        int w = 0, h = 0;
        if (std::sscanf(list.substr(start, end - start).c_str(), "%dx%d", &w, &h) == 2) {
            resize_window(w, h);
            std::vector<long long> ns;
            for (int i = 0; i < 300; ++i) {
                const Clock::time_point before = Clock::now();
                present_frame();
                ns.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - before).count());
            }
            const SDL_Surface *window = SDL_GetVideoSurface();
            std::printf("window=%dx%d median_us=%.1f budget_pct=%.2f\n", window->w, window->h,
                        median_us(ns), 100.0 * median_us(ns) / FRAME_BUDGET_US);
        }
        start = end + 1;
    }
    resize_window(SCREEN_WIDTH, SCREEN_HEIGHT);
    return 0;
}

const char *option_value(int argc, char **argv, const char *name)
{
    const size_t n = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, n) == 0 && argv[i][n] == '=')
            return argv[i] + n + 1;
    return nullptr;
}

bool has_option(int argc, char **argv, const char *name)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return true;
    return false;
}

}  // namespace

int main(int argc, char **argv)
{
    // Presentation is measured on the display it is given, if any.
    const bool present_cpu = has_option(argc, argv, "--present-cpu") || option_value(argc, argv, "--present-cpu");
    const bool present = has_option(argc, argv, "--present") || option_value(argc, argv, "--present") || present_cpu;
    setenv("SDL_VIDEODRIVER", "dummy", present ? 0 : 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char *scene_name = option_value(argc, argv, "--scene");
    Scene scene = SCENE_TITLE_MENU;
    if (scene_name && !find_scene(scene_name, scene)) {
        std::fprintf(stderr, "tessel_bench: no scene named %s\n", scene_name);
        return 2;
    }
    // Every text rendered anew each frame, as before the cache: for comparing.
    if (option_value(argc, argv, "--text-cache") && std::strcmp(option_value(argc, argv, "--text-cache"), "off") == 0)
        set_text_cache_limits(0, 0);
    harness::DataFolder folder;
    write_bench_player(folder);
    // As the game opens it: AUTO's multiple, or full screen.
    if (!start_sdl(WindowChoice{0, has_option(argc, argv, "--full-screen")}))
        return 1;
    harness::reset();
    // Every floor as the game starts it: the globals' start values are the
    // resets' alone.
    reset_every_floor();
    load_assets();
    start_frame_pacing();
    std::srand(1);

    int status = 0;
    if (const char *track = option_value(argc, argv, "--music")) {
        const char *frames = option_value(argc, argv, "--frames");
        status = count_music(track, frames ? std::atoi(frames) : 90, has_option(argc, argv, "--through-mixer"));
    } else if (scene_name) {
        // As many whole visits as it takes to present the frames asked for.
        const char *frames = option_value(argc, argv, "--frames");
        const char *visits = option_value(argc, argv, "--visits");
        const int per_visit = SCENES[scene].settle + SCENES[scene].measured;
        const int wanted = frames ? std::atoi(frames) : 10000;
        status = run_scene(scene, visits ? std::atoi(visits) : (wanted + per_visit - 1) / per_visit);
    } else if (const char *tracks = option_value(argc, argv, "--library")) {
        status = run_library_bench(std::atoi(tracks));
    } else if (option_value(argc, argv, "--snapshots")) {
        status = save_snapshots(option_value(argc, argv, "--snapshots"));
    } else if (present_cpu) {
        const char *frames = option_value(argc, argv, "--present-cpu");
        const char *server = option_value(argc, argv, "--xserver-pid");
        status = measure_presentation_cpu(frames ? std::atoi(frames) : 300, server ? std::atoi(server) : 0);
    } else if (present) {
        status = time_presentation(option_value(argc, argv, "--present"));
    } else if (has_option(argc, argv, "--frame-hashes")) {
        status = print_frame_hashes();
    } else {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
    }
    // The mixer's thread stops before the program's own parts are torn down
    // under it (on SDL 2 it otherwise calls into them on the way out).
    if (audio_open)
        Mix_CloseAudio();
    return status;
}
