#include "screens/media_player.h"

#include <SDL_mixer.h>
#include <cstdio>
#include <cstring>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/input.h"
#include "core/text_fit.h"
#include "music/library.h"
#include "music/playback.h"
#include "music/track_tags.h"
#include "screens/folder_browser.h"
#include "screens/menu_frame.h"
#include "screens/notice.h"
#include "screens/save_notice.h"
#include "screens/scan_progress.h"
#include "store/player_file.h"
#include "store/settings.h"

namespace {

constexpr SlotSet TO_CONTROLS_KEYS = {2, {SDLK_LEFT, 2}};
constexpr SlotSet TO_LIST_KEYS = {2, {SDLK_RIGHT, 6}};
constexpr int TOUCH_SLOT = 1;

constexpr int LINE_WIDTH = 300;
constexpr int LIST_WIDTH = 318 - PLAYER_LIST_X;
constexpr int FOLDER_X = 10;
// Clear of the banner, which rises at the right edge.
constexpr int FOLDER_WIDTH = SCREEN_WIDTH - BANNER_WIDTH - FOLDER_X - 5;

enum Focus { FOCUS_CONTROLS, FOCUS_LIST };

// One visit's state.
struct Visit {
    MenuState menu;  // its row is the selected control
    Focus focus;
    int track;      // the selected playlist entry
    int top;        // the first entry shown
    int more_touched;  // the pointer is over a MORE line: -1 above, 1 below, 0 not
};
Visit visit;

// The list rows' texts, fitted once per entry shown rather than every frame.
struct RowText {
    int entry = -1;
    char text[NAME_LINE_SIZE];
};
RowText row_texts[PLAYER_LIST_ROWS];
int names_learnt_for = -1;  // a track that starts learns its names anew

void forget_row_texts()
{
    for (RowText &row : row_texts)
        row.entry = -1;
    names_learnt_for = current_track;
}

// ---- what the screen says ------------------------------------------------

bool has_tracks() { return playlist_count > 0; }
bool music_on() { return settings.music_enabled == 1; }
bool can_play() { return audio_open && has_tracks() && music_on(); }

// Why nothing can play, or null when music plays.
const char *reason_for_silence()
{
    if (!audio_open)
        return "NO SOUND DEVICE: NO MUSIC";
    if (!has_tracks())
        return "NO MUSIC IN THE MUSIC FOLDER";
    if (!music_on())
        return "MUSIC IS SWITCHED OFF";
    return nullptr;
}

// A track's names as the banner reads them, on one line: "title - artist".
// Names are learnt from the file the first time the track is shown.
void track_line(int entry, char (&line)[NAME_LINE_SIZE])
{
    PlaylistEntry &track = playlist[entry];
    if (!track.title[0] && !track.artist[0])
        set_track_names(track);
    char names[2][NAME_LINE_SIZE];
    const int count = track_display_names(track, names);
    if (count == 0) {
        const char *slash = std::strrchr(track.path, '/');
        std::snprintf(line, sizeof line, "%s", slash && slash[1] ? slash + 1 : track.path);
    } else if (count == 1) {
        std::snprintf(line, sizeof line, "%s", names[0]);
    } else {
        // Cut to the line's size first; it is fitted to the screen below.
        std::snprintf(line, sizeof line, "%.*s - %.*s", 120, names[0], 120, names[1]);
    }
}

bool playing_track_known() { return current_track >= 0 && current_track < playlist_count; }

void draw_what_plays()
{
    if (const char *reason = reason_for_silence()) {
        draw_menu_text(reason, font_menu12, 0, PLAYER_NAMES_Y, TEXT_HCENTER);
        return;
    }
    if (!playing_track_known())
        return;
    char line[NAME_LINE_SIZE];
    track_line(current_track, line);
    fit_text(line, font_menu12, LINE_WIDTH, KEEP_START);
    draw_menu_text(line, font_menu12, 0, PLAYER_NAMES_Y, TEXT_HCENTER);
    // A notice shows where this line goes, and for a few seconds only.
    if (current_notice())
        return;
    char count[48];
    std::snprintf(count, sizeof count, "TRACK %d OF %d%s", current_track + 1, playlist_count,
                  music_paused() ? ", PAUSED" : "");
    draw_menu_text(count, font_menu12, 0, PLAYER_TRACK_Y, TEXT_HCENTER);
}

void draw_folder()
{
    char folder[fitted_size(PATH_TEXT_SIZE)];
    std::snprintf(folder, sizeof folder, "%s", media_path[0] ? media_path : "NO FOLDER CHOSEN");
    fit_text(folder, font_menu12, FOLDER_WIDTH, KEEP_END);
    draw_menu_text(folder, font_menu12, FOLDER_X, PLAYER_FOLDER_Y, TEXT_LEFT);
}

// ---- the list ----------------------------------------------------------------

// Which entries the list shows from `top`: a MORE line takes the first row
// when entries are hidden above, and the last when some are hidden below.
struct Window {
    bool more_above, more_below;
    int first, shown;
};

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

// Scrolls as little as needed to show the selected entry.
void keep_selection_shown()
{
    if (visit.track >= playlist_count)
        visit.track = playlist_count - 1;
    if (visit.track < 0)
        visit.track = 0;
    if (visit.top > visit.track)
        visit.top = visit.track;
    while (visit.track >= visit.top + window_from(visit.top).shown && visit.top < visit.track)
        ++visit.top;
    // A list that fits shows from its start.
    if (playlist_count <= PLAYER_LIST_ROWS)
        visit.top = 0;
}

int row_y(int row) { return PLAYER_ROWS_Y + PLAYER_LIST_STEP * row; }

void draw_list_row(int row, int entry)
{
    RowText &text = row_texts[row];
    if (text.entry != entry) {
        track_line(entry, text.text);
        fit_text(text.text, font_menu12, LIST_WIDTH, KEEP_START);
        text.entry = entry;
    }
    // The track that plays is marked in black.
    const Uint8 shade = entry == current_track && can_play() ? 0 : MENU_GREY;
    draw_text(screen, text.text, font_menu12, PLAYER_LIST_X, row_y(row), shade, shade, shade, TEXT_LEFT);
}

void draw_list()
{
    if (!has_tracks())
        return;
    if (names_learnt_for != current_track)
        forget_row_texts();
    const Window w = window_from(visit.top);
    int row = 0;
    if (w.more_above)
        draw_menu_text("MORE ABOVE", font_menu12, PLAYER_LIST_X, row_y(row++), TEXT_LEFT);
    for (int i = 0; i < w.shown; ++i, ++row) {
        draw_list_row(row, w.first + i);
        if (visit.focus == FOCUS_LIST && w.first + i == visit.track)
            draw_menu_cursor(visit.menu, PLAYER_LIST_CURSOR_X, row_y(row));
    }
    if (w.more_below)
        draw_menu_text("MORE BELOW", font_menu12, PLAYER_LIST_X, row_y(row), TEXT_LEFT);
}

// A page up or down: a touch on a MORE line.
void turn_page(int direction)
{
    const int page = window_from(visit.top).shown;
    visit.track += direction * page;
    visit.focus = FOCUS_LIST;
    keep_selection_shown();
}

// ---- the controls -------------------------------------------------------------

void rescan(MenuState &)
{
    start_scan_progress();
    notice_if_not_saved("PLAYLIST", rescan_music_folder(show_scan_progress));
    forget_row_texts();
    visit.track = current_track;
    keep_selection_shown();
}

void choose_folder(MenuState &menu)
{
    if (run_folder_browser() && !quit_requested)
        rescan(menu);
}

void play_or_pause(MenuState &) { pause_or_resume_music(); }
void previous_track(MenuState &) { play_previous_track(); }
void next_track(MenuState &) { play_next_track(); }
void music_switch_on(MenuState &) { switch_music(true); }

void shuffle_on_or_off(MenuState &)
{
    switch_shuffle(!player_prefs.shuffle);
    notice_if_not_saved("SHUFFLE", save_player_prefs(player_prefs));
}

struct Control {
    const char *text;
    void (*action)(MenuState &menu);
};

constexpr int MAX_CONTROLS = 7;

// The controls for the moment: all of them while music can play, otherwise
// only what helps (switching music on needs tracks and a sound device).
int current_controls(Control (&controls)[MAX_CONTROLS])
{
    int count = 0;
    if (can_play()) {
        controls[count++] = {music_paused() || Mix_PlayingMusic() == 0 ? "PLAY" : "PAUSE", play_or_pause};
        controls[count++] = {"PREVIOUS", previous_track};
        controls[count++] = {"NEXT", next_track};
        controls[count++] = {player_prefs.shuffle ? "SHUFFLE ON" : "SHUFFLE OFF", shuffle_on_or_off};
    } else if (audio_open && has_tracks()) {
        controls[count++] = {"MUSIC ON", music_switch_on};
    }
    controls[count++] = {"RESCAN", rescan};
    controls[count++] = {"MUSIC FOLDER", choose_folder};
    controls[count++] = {"BACK", leave_menu};
    return count;
}

int control_y(int row) { return PLAYER_ROWS_Y + PLAYER_ACTION_STEP * (row - 1); }

void draw_controls(const Control *controls, int count)
{
    for (int i = 0; i < count; ++i)
        draw_menu_text(controls[i].text, font_menu12, PLAYER_ACTION_X, control_y(i + 1), TEXT_LEFT);
    if (visit.focus == FOCUS_CONTROLS)
        draw_menu_cursor(visit.menu, 5, control_y(visit.menu.row));
}

// ---- input ------------------------------------------------------------------

// After a pointer motion: the control or track under it is selected, and a
// MORE line under it waits for a touch.
void follow_pointer_over(int control_count)
{
    if (last_event.type != SDL_MOUSEMOTION)
        return;
    read_pointer();
    visit.more_touched = 0;
    if (pointer_x < 1 || pointer_x > screen->w || pointer_y < PLAYER_ROWS_Y)
        return;
    if (pointer_x < PLAYER_LIST_CURSOR_X) {
        const int row = (pointer_y - PLAYER_ROWS_Y) / PLAYER_ACTION_STEP + 1;
        if (row <= control_count) {
            visit.focus = FOCUS_CONTROLS;
            visit.menu.row = row;
        }
        return;
    }
    if (!has_tracks())
        return;
    const Window w = window_from(visit.top);
    int row = (pointer_y - PLAYER_ROWS_Y) / PLAYER_LIST_STEP;
    if (row >= PLAYER_LIST_ROWS)
        return;
    if (w.more_above) {
        if (row == 0) {
            visit.more_touched = -1;
            return;
        }
        --row;
    }
    if (row < w.shown) {
        visit.focus = FOCUS_LIST;
        visit.track = w.first + row;
    } else if (w.more_below && row == w.shown) {
        visit.more_touched = 1;
    }
}

bool move_in_list()
{
    const int step = any_down(DOWN_KEYS) ? 1 : any_down(UP_KEYS) ? -1 : 0;
    if (step == 0)
        return false;
    visit.track = (visit.track + step + playlist_count) % playlist_count;
    keep_selection_shown();
    visit.menu.repeat_counter = 2;
    return true;
}

bool switch_focus()
{
    const Focus to = any_down(TO_CONTROLS_KEYS) ? FOCUS_CONTROLS
                     : any_down(TO_LIST_KEYS) && has_tracks() ? FOCUS_LIST
                                                              : visit.focus;
    if (to == visit.focus)
        return false;
    visit.focus = to;
    visit.menu.repeat_counter = 2;
    return true;
}

// Picking a track plays it, switching the music on first when it is off.
void play_selected_track()
{
    if (!audio_open)
        return;
    if (!music_on())
        settings.music_enabled = 1;
    play_track(visit.track);
}

void accept(const Control *controls)
{
    const bool touched = input_table[TOUCH_SLOT] != 0;
    clear_input_table();
    play_click();
    if (touched && visit.more_touched != 0)
        turn_page(visit.more_touched);
    else if (visit.focus == FOCUS_LIST)
        play_selected_track();
    else
        controls[visit.menu.row - 1].action(visit.menu);
}

void read_commands(const Control *controls, int count)
{
    if (shared_commands() || switch_focus())
        return;
    if (visit.focus == FOCUS_LIST ? move_in_list() : move_selection(visit.menu, count))
        return;
    if (any_down(ACCEPT_KEYS)) {
        accept(controls);
    } else if (any_down(BACK_KEYS)) {
        clear_input_table();
        play_click();
        visit.menu.leave = true;
    }
}

// After anything that changed the list or the music: the selection stays
// on something that is there.
void keep_selection_valid(int control_count)
{
    if (visit.menu.row > control_count)
        visit.menu.row = control_count;
    if (!has_tracks())
        visit.focus = FOCUS_CONTROLS;
    else
        keep_selection_shown();
}

}  // namespace

void run_media_player()
{
    visit = Visit{};
    forget_row_texts();
    visit.track = playing_track_known() ? current_track : 0;
    visit.focus = has_tracks() ? FOCUS_LIST : FOCUS_CONTROLS;
    keep_selection_shown();
    Control controls[MAX_CONTROLS];
    while (!visit.menu.leave && !quit_requested) {
        begin_menu_frame(BACKGROUND_BETWEEN_GAMES);
        const int count = current_controls(controls);
        keep_selection_valid(count);
        draw_what_plays();
        draw_controls(controls, count);
        draw_list();
        draw_folder();
        present_menu_frame();
        // Escape is never held back by the input gate.
        if (escape_pressed())
            visit.menu.leave = true;
        follow_pointer_over(count);
        if (gate_open(visit.menu))
            read_commands(controls, count);
        step_repeat_gate(visit.menu);
    }
}
