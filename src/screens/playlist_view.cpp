// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/playlist_view.h"

#include <cstdio>
#include <cstring>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/text_fit.h"
#include "music/library.h"
#include "music/playback.h"

namespace {

constexpr int LIST_WIDTH = 318 - PLAYER_LIST_X;

// The fitted texts are tied to the track playing when they were made; make_row_texts drops them
// all once current_track differs.
void forget_row_texts(PlaylistView &view)
{
    for (PlaylistRowText &row : view.rows)
        row.entry = NO_ENTRY;
    view.texts_made_for = current_track;
}

// Which entries the list shows from `top`: a MORE line takes the first row
// when entries are hidden above, and the last when some are hidden below.
struct Window {
    bool more_above, more_below;
    // Entry indexes: the first one listed, and how many follow without counting the MORE lines.
    int first, shown;
};

// If PLAYER_LIST_ROWS were 10, with 30 entries and top 5, the line above leaves 9 rows; 5 + 9 is
// short of 30, so the line below leaves 8, entries 5 to 12.
Window window_from(int top)
{
    Window w = {top > 0, false, top, PLAYER_LIST_ROWS};
    if (w.more_above)
        --w.shown;
    if (top + w.shown < playlist_count) {
        w.more_below = true;
        --w.shown;
    }
    if (w.shown > playlist_count - top)
        w.shown = playlist_count - top;
    return w;
}

int row_y(int row) { return PLAYER_ROWS_Y + PLAYER_LIST_STEP * row; }

// The rows' texts, fitted once per entry shown rather than every frame.
void make_row_texts(PlaylistView &view)
{
    if (playlist_count <= 0)
        return;
    if (view.texts_made_for != current_track)
        forget_row_texts(view);
    const Window w = window_from(view.top);
    for (int i = 0; i < w.shown; ++i) {
        const int entry = w.first + i;
        // Slots go by screen row, not by place in the window, so slot 0 lies idle under MORE
        // ABOVE. draw_playlist_view indexes them the same way.
        PlaylistRowText &text = view.rows[(w.more_above ? 1 : 0) + i];
        if (text.entry == entry)
            continue;
        track_line(entry, text.text);
        fit_text(text.text, font_menu12, LIST_WIDTH, KEEP_START);
        text.entry = entry;
    }
}

void draw_row(const PlaylistRowText &text, int row, bool marked)
{
    const Uint8 shade = marked ? 0 : MENU_GREY;
    draw_text(screen, text.text, font_menu12, PLAYER_LIST_X, row_y(row), shade, shade, shade, TEXT_LEFT);
}

}  // namespace

void track_line(int entry, char (&line)[NAME_LINE_SIZE])
{
    // The entry is not checked here, so callers pass a valid index. Names are filled in on first
    // need and stay in the playlist.
    PlaylistEntry &track = playlist[entry];
    if (!track.title[0] && !track.artist[0])
        set_track_names(track);
    char names[2][NAME_LINE_SIZE];
    const int count = track_display_names(track, names);
    if (count == 0) {
        // With no names the file name stands in: "a/b.ogg" gives "b.ogg". A path without a slash,
        // or ending in one, is shown whole.
        const char *slash = std::strrchr(track.path, '/');
        std::snprintf(line, sizeof line, "%s", slash && slash[1] ? slash + 1 : track.path);
    } else if (count == 1) {
        std::snprintf(line, sizeof line, "%s", names[0]);
    } else {
        // Cut to the line's size first; it is fitted to the screen later.
        std::snprintf(line, sizeof line, "%.*s - %.*s", 120, names[0], 120, names[1]);
    }
}

PlaylistView open_playlist_view(int selected)
{
    PlaylistView view;
    view.selected = selected;
    refresh_playlist_view(view);
    return view;
}

// Slots are matched by entry index alone, so after the playlist changes they must be forgotten
// before they are made again.
void refresh_playlist_view(PlaylistView &view)
{
    forget_row_texts(view);
    keep_selected_shown(view);
}

void keep_selected_shown(PlaylistView &view)
{
    // The upper limit comes first: an empty list gives -1 here, which the next test turns into 0.
    if (view.selected >= playlist_count)
        view.selected = playlist_count - 1;
    if (view.selected < 0)
        view.selected = 0;
    if (view.top > view.selected)
        view.top = view.selected;
    // The window is measured again at each step because MORE lines change its size. With 10 rows,
    // 30 entries and entry 9 selected, top goes from 0 past 1, which shows only 1 to 8, to 2.
    while (view.selected >= view.top + window_from(view.top).shown && view.top < view.selected)
        ++view.top;
    // A list that fits shows from its start.
    if (playlist_count <= PLAYER_LIST_ROWS)
        view.top = 0;
    // Drawing takes the view as const and cannot fit texts, so they are made here, once top is
    // final.
    make_row_texts(view);
}

void draw_playlist_view(const PlaylistView &view, bool mark_playing, MenuState *cursor)
{
    if (playlist_count <= 0)
        return;
    const Window w = window_from(view.top);
    int row = 0;
    if (w.more_above)
        draw_menu_text("MORE ABOVE", font_menu12, PLAYER_LIST_X, row_y(row++), TEXT_LEFT);
    for (int i = 0; i < w.shown; ++i, ++row) {
        const int entry = w.first + i;
        draw_row(view.rows[row], row, mark_playing && entry == current_track);
        if (cursor && entry == view.selected)
            draw_menu_cursor(*cursor, PLAYER_LIST_CURSOR_X, row_y(row));
    }
    if (w.more_below)
        draw_menu_text("MORE BELOW", font_menu12, PLAYER_LIST_X, row_y(row), TEXT_LEFT);
}

void step_selection(PlaylistView &view, int step)
{
    if (playlist_count <= 0)
        return;
    // In C++ the remainder of a negative number is negative, hence the added count: of 5 entries,
    // one step back from 0 gives -1, then 4.
    view.selected = ((view.selected + step) % playlist_count + playlist_count) % playlist_count;
    keep_selected_shown(view);
}

// Unlike step_selection this stops at either end, as keep_selected_shown clamps the selection.
void turn_page(PlaylistView &view, int direction)
{
    view.selected += direction * window_from(view.top).shown;
    keep_selected_shown(view);
}

bool point_at_entry(PlaylistView &view, int y)
{
    view.more_pointed = 0;
    // A y above the rows must be refused before the division, which rounds toward zero and would
    // make it row 0.
    if (playlist_count <= 0 || y < PLAYER_ROWS_Y)
        return false;
    const Window w = window_from(view.top);
    int row = (y - PLAYER_ROWS_Y) / PLAYER_LIST_STEP;
    if (row >= PLAYER_LIST_ROWS)
        return false;
    if (w.more_above) {
        if (row == 0) {
            view.more_pointed = -1;
            return false;
        }
        --row;
    }
    if (row < w.shown) {
        view.selected = w.first + row;
        return true;
    }
    // The row no longer counts MORE ABOVE, so the line below the entries is at w.shown. Pointing
    // at it leaves the selection alone.
    if (w.more_below && row == w.shown)
        view.more_pointed = 1;
    return false;
}
