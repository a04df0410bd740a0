// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "library_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <numeric>
#include <unistd.h>
#include <string>
#include <vector>

#include "core/app.h"
#include "harness/harness.h"
#include "music/library.h"
#include "music/playback.h"
#include "screens/media_player.h"
#include "store/settings.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Time of each presented frame of a media player visit that pages down
// through the whole list with touches on MORE BELOW, one page every ten
// frames; the first frame is the opening.
std::vector<double> page_through(int pages)
{
    std::vector<double> frame_ms;
    Clock::time_point last = Clock::now();
    harness::reset();
    harness::on_flip([&](int, SDL_Surface *) {
        frame_ms.push_back(ms_since(last));
        last = Clock::now();
    });
    const int more_below_y = PLAYER_ROWS_Y + PLAYER_LIST_STEP * (PLAYER_LIST_ROWS - 1) + 4;
    for (int page = 0; page < pages; ++page)
        harness::tap(2 + 10 * page, PLAYER_LIST_X + 10, more_below_y);
    harness::press_key(2 + 10 * pages, SDLK_ESCAPE);
    harness::stop_after(20 + 10 * pages);
    try {
        run_media_player();
    } catch (const harness::FrameLimit &) {
    }
    harness::reset();
    return frame_ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int run_library_bench(int tracks)
{
    const fs::path fixture = fs::path(TESSEL_SOURCE_DIR) / "tests" / "fixtures" / "tags" / "v24_utf8.mp3";
    const fs::path library = fs::absolute("library");
    fs::create_directories(library);
    for (int i = 0; i < tracks; ++i)
        fs::create_symlink(fixture, library / ("track " + std::to_string(i) + ".mp3"));
    std::snprintf(media_path, sizeof media_path, "%s", library.c_str());
    settings.music_enabled = 0;  // the list alone: no track starts while it is measured

    // The scan's "Found media:" lines go nowhere.
    std::fflush(stdout);
    const int kept_stdout = dup(1);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, 1);
    Clock::time_point start = Clock::now();
    SaveResult saved = {nullptr, 0};
    rescan_music_folder(saved);
    const double scan_ms = ms_since(start);
    start = Clock::now();
    read_playlist();
    const double read_ms = ms_since(start);
    std::fflush(stdout);
    dup2(kept_stdout, 1);
    close(nowhere);
    close(kept_stdout);

    const int pages = (playlist_count + PLAYER_LIST_ROWS - 3) / (PLAYER_LIST_ROWS - 2);
    const std::vector<double> known = page_through(pages);
    // As a playlist edited by hand, without #EXTINF lines: every row shown
    // reads its file's tags the first time.
    for (int i = 0; i < playlist_count; ++i)
        playlist[i].title[0] = playlist[i].artist[0] = '\0';
    const std::vector<double> unknown = page_through(pages);

    std::printf("tracks=%d scan_ms=%.1f read_playlist_ms=%.1f open_ms=%.2f page_median_ms=%.3f page_max_ms=%.3f"
                " page_through_ms=%.1f open_untagged_list_ms=%.2f page_untagged_max_ms=%.3f"
                " page_through_untagged_ms=%.1f\n",
                playlist_count, scan_ms, read_ms, known.front(), median(known),
                *std::max_element(known.begin(), known.end()),
                std::accumulate(known.begin(), known.end(), 0.0), unknown.front(),
                *std::max_element(unknown.begin(), unknown.end()), std::accumulate(unknown.begin(), unknown.end(), 0.0));
    return saved ? 0 : 1;
}
