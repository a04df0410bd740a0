// What a frame costs: play at its busiest, a menu, and text rendering; and
// whether a long run of play grows the process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "game/collisions.h"
#include "game/difficulty.h"
#include "game/game_loop.h"
#include "game/hud.h"
#include "game/motion.h"
#include "game/objects.h"
#include "game/powerups.h"
#include "game/spawn.h"
#include "game/state.h"
#include "harness/harness.h"
#include "screens/menu_frame.h"

namespace fs = std::filesystem;

namespace {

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

// Play's frame without its pacing and input: the part that grows with the
// number of squares in flight.
void BM_PlayFrame(benchmark::State &state)
{
    game_mode = MODE_EXTENDED;
    reset_game();
    place_players();
    regen_limit = static_cast<int>(state.range(0));
    game_running = 1;
    auto frame = [] {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
        spawn_square();
        resolve_collisions();
        move_ridadiz();
        draw_hud();
        update_powerups();
        draw_game_objects();
        game_running = 1;
    };
    // fill the screen with squares before timing
    for (int i = 0; i < 600; ++i)
        frame();
    for (auto _ : state)
        frame();
    state.counters["squares_active"] = [] {
        int n = 0;
        for (int i = 1; i <= regen_limit; ++i)
            n += ridadiz[i].active;
        return n;
    }();
}
BENCHMARK(BM_PlayFrame)->Arg(5)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_MenuFrame(benchmark::State &state)
{
    static const MenuRow rows[] = {
        {"PLAY", 100, STANDARD_BANDS[1], nullptr, nullptr},
        {"OPTIONS", 120, STANDARD_BANDS[2], nullptr, nullptr},
        {"HIGHSCORES", 140, STANDARD_BANDS[3], nullptr, nullptr},
        {"HELP", 160, STANDARD_BANDS[4], nullptr, nullptr},
        {"CREDITS", 180, STANDARD_BANDS[5], nullptr, nullptr},
        {"QUIT", 200, STANDARD_BANDS[6], nullptr, nullptr},
    };
    MenuState menu;
    game_running = 0;
    for (auto _ : state) {
        begin_menu_frame(BACKGROUND_ALWAYS);
        draw_menu_rows(menu, rows, 6);
    }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawText(benchmark::State &state)
{
    for (auto _ : state)
        draw_text(screen, "Score: 123456", font_arial12, 120, 120, 160, 160, 160, TEXT_LEFT);
}
BENCHMARK(BM_DrawText)->Unit(benchmark::kMicrosecond);

// Extended games one after another, for state.range(0) minutes of frames;
// reports how much the process grew after the first minute, so a leak shows
// as growth that rises with the length of the run.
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
            for (;;) {
                game_mode = MODE_EXTENDED;
                run_game();
            }
        } catch (const harness::FrameLimit &) {
        }
        state.counters["growth_after_first_minute_kib"] = double(resident_kib() - after_first_minute);
        state.counters["frames"] = harness::frames();
    }
}
BENCHMARK(BM_LongPlay)->Arg(10)->Arg(40)->Iterations(1)->Unit(benchmark::kMillisecond);

void set_up_data_folder()
{
    char pattern[] = "/tmp/tessel-bench-XXXXXX";
    const fs::path root = mkdtemp(pattern);
    const fs::path source = fs::path(TESSEL_SOURCE_DIR) / "tessel";
    fs::create_directories(root / "tessel");
    for (const char *entry : {"gfx", "sfx", "arial.ttf", "menu.ttf", "track.ttf"})
        fs::create_symlink(source / entry, root / "tessel" / entry);
    // a player who has started before, with the music off
    const char settings[12] = {0, 1, 1, 10, 1, 2, 3, 4, 2, 2, 1, 0};
    std::ofstream(root / "tessel/settings.dat", std::ios::binary).write(settings, sizeof settings);
    fs::current_path(root);
}

}  // namespace

int main(int argc, char **argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    set_up_data_folder();
    if (!start_sdl())
        return 1;
    harness::reset();
    load_assets();
    start_frame_pacing();
    std::srand(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const fs::path root = fs::current_path();
    fs::current_path("/");
    fs::remove_all(root);
    return 0;
}
