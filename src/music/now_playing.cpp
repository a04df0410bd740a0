#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "music/library.h"
#include "music/playback.h"

int banner_offset = 0;
Uint8 banner_rising = 0;
Uint32 track_start_ticks = 0;

namespace {

constexpr int BANNER_WIDTH = 100;
constexpr int BANNER_SOURCE_Y = 16;  // the banner's strip in the bars image
constexpr Uint32 RISE_UNTIL_SECONDS = 3;   // sinks once more whole seconds have passed
constexpr Uint32 SHOW_UNTIL_SECONDS = 5;   // hidden once more whole seconds have passed

}  // namespace

void draw_now_playing()
{
    const Uint32 elapsed = (SDL_GetTicks() - track_start_ticks) / 1000;
    if (banner_offset <= BANNER_HEIGHT - 1 && banner_rising == 1)
        ++banner_offset;
    if (banner_offset >= 0 && banner_rising == 0)
        --banner_offset;
    if (elapsed > RISE_UNTIL_SECONDS)
        banner_rising = 0;
    // Nothing to show when no track plays (none loaded, or no sound device).
    if (elapsed > SHOW_UNTIL_SECONDS || !current_music || current_track < 0 ||
        current_track >= playlist_count)
        return;
    const PlaylistEntry &track = playlist[current_track];
    const int y = screen->h - banner_offset;
    blit_region(bars, screen, 0, BANNER_SOURCE_Y, 0, y, BANNER_WIDTH, BANNER_HEIGHT);
    draw_text(screen, track.title, font_track10, 5, y, 255, 255, 255, TEXT_LEFT);
    draw_text(screen, track.artist, font_track10, 5, y + 6, 255, 255, 255, TEXT_LEFT);
}
