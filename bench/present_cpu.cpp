// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "present_cpu.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#include "core/app.h"
#include "core/presentation.h"
#include "core/window.h"
#include "harness/harness.h"
#include "scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

double process_cpu_ms()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);  // every thread: SDL 2's and OpenGL's too
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// User and system time of another process, from /proc (in clock ticks).
double other_cpu_ms(int pid)
{
    if (pid <= 0)
        return 0.0;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
    std::FILE *f = std::fopen(path, "r");
    if (!f)
        return 0.0;
    char text[1024];
    const size_t length = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    text[length] = '\0';
    // The command name may hold spaces; the fields after it start at ") ".
    const char *at = nullptr;
    for (const char *c = text; *c; ++c)
        if (*c == ')')
            at = c;
    unsigned long user = 0, system = 0;
    if (!at || std::sscanf(at + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system) != 2)
        return 0.0;
    return (user + system) * 1e3 / sysconf(_SC_CLK_TCK);
}

// Presents `count` frames at 30 a second, taking the display's events as the
// game's frames do. Returns the seconds it took.
double present_paced(int count)
{
    const auto slot = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / FRAME_RATE));
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < count; ++i) {
        present_frame();
        SDL_PumpEvents();
        std::this_thread::sleep_until(start + slot * (i + 1));
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int measure_presentation_cpu(int frames, int xserver_pid)
{
    draw_title_menu_picture();
    present_paced(FRAME_RATE);  // the window shown, full screen settled
    const double process_before = process_cpu_ms(), server_before = other_cpu_ms(xserver_pid);
    const double seconds = present_paced(frames);
    const double process = (process_cpu_ms() - process_before) / frames;
    const double server = (other_cpu_ms(xserver_pid) - server_before) / frames;
    const SDL_version *version = SDL_Linked_Version();
    const SDL_Surface *window = SDL_GetVideoSurface();
    std::printf("sdl=%d.%d.%d presentation=%s window=%dx%d depth=%d fullscreen=%d frames=%d fps=%.1f "
                "process_ms=%.2f xserver_ms=%.2f cpu_ms=%.2f\n",
                version->major, version->minor, version->patch, presentation_name(current_presentation()),
                window->w, window->h, window->format->BitsPerPixel, (window->flags & SDL_FULLSCREEN) ? 1 : 0, frames,
                frames / seconds, process, server, process + server);
    std::fflush(stdout);
    return 0;
}
