// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/media_player.h"

#include <cstdio>
#include <cstring>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "core/platform.h"
#include "core/text_fit.h"
#include "game/pointer.h"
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

constexpr int LINE_WIDTH = 300;
constexpr int FOLDER_X = 10;
// Clear of the banner, which rises at the right edge.
constexpr int FOLDER_WIDTH = SCREEN_WIDTH - BANNER_WIDTH - FOLDER_X - 5;

enum Focus { FOCUS_CONTROLS, FOCUS_LIST };

// The top line and the folder, fitted to the screen when what they show
// changes rather than measured again in every frame.
struct FittedLines {
    int track = -1;  // whose names `names` holds; -1: none yet
    char names[NAME_LINE_SIZE];
    char folder_shown_for[PATH_TEXT_SIZE];
    char folder[fitted_size(PATH_TEXT_SIZE)];
};

// One visit's state, handed to the controls' actions.
struct PlayerVisit {
    MenuState menu;  // its row is the selected control
    Focus focus;
    PlaylistView list;
    FittedLines fitted;
    // What the selected control does, as last drawn: when the controls
    // change under it (a rescan that found nothing, music switched on), the
    // cursor follows it to its new row.
    void (*selected_action)(PlayerVisit &visit) = nullptr;
};

// ---- what the screen says ------------------------------------------------------

bool has_tracks() { return playlist_count > 0; }
bool music_on() { return settings.music_enabled == 1; }
bool can_play() { return audio_open && has_tracks() && music_on() && !no_playable_tracks; }

// Why nothing can play, or null when music plays.
const char *reason_for_silence()
{
    if (!audio_open)
        return "NO SOUND DEVICE: NO MUSIC";
    if (!has_tracks())
        return "NO MUSIC IN THE MUSIC FOLDER";
    if (!music_on())
        return "MUSIC IS SWITCHED OFF";
    if (no_playable_tracks)
        return "NO PLAYABLE TRACKS";
    return nullptr;
}

bool playing_track_known() { return current_track >= 0 && current_track < playlist_count; }

// The lines fitted afresh where what they show changed: before the frame
// draws them, so drawing reads no file.
void fit_lines(FittedLines &fitted)
{
    if (!reason_for_silence() && playing_track_known() && fitted.track != current_track) {
        track_line(current_track, fitted.names);
        fit_text(fitted.names, font_menu12, LINE_WIDTH, KEEP_START);
        fitted.track = current_track;
    }
    if (std::strcmp(fitted.folder_shown_for, media_path) != 0 || !fitted.folder[0]) {
        std::snprintf(fitted.folder_shown_for, sizeof fitted.folder_shown_for, "%s", media_path);
        std::snprintf(fitted.folder, sizeof fitted.folder, "%s", media_path[0] ? media_path : "NO FOLDER CHOSEN");
        fit_text(fitted.folder, font_menu12, FOLDER_WIDTH, KEEP_END);
    }
}

void draw_what_plays(const FittedLines &fitted)
{
    if (const char *reason = reason_for_silence()) {
        draw_menu_text(reason, font_menu12, 0, PLAYER_NAMES_Y, TEXT_HCENTER);
        return;
    }
    if (!playing_track_known())
        return;
    draw_menu_text(fitted.names, font_menu12, 0, PLAYER_NAMES_Y, TEXT_HCENTER);
    // A notice shows where this line goes, and for a few seconds only.
    if (current_notice())
        return;
    // Its length, as its tags tell it, as a clock shows it: "2:31".
    char length[24] = "";
    const int seconds = playlist[current_track].seconds;
    if (seconds >= 3600)
        std::snprintf(length, sizeof length, ", %d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else if (seconds >= 0)
        std::snprintf(length, sizeof length, ", %d:%02d", seconds / 60, seconds % 60);
    char count[64];
    std::snprintf(count, sizeof count, "TRACK %d OF %d%s%s", current_track + 1, playlist_count, length,
                  music_paused() ? ", PAUSED" : "");
    draw_menu_text(count, font_menu12, 0, PLAYER_TRACK_Y, TEXT_HCENTER);
}

void draw_folder(const FittedLines &fitted)
{
    draw_menu_text(fitted.folder, font_menu12, FOLDER_X, PLAYER_FOLDER_Y, TEXT_LEFT);
}

// ---- the controls -------------------------------------------------------------

void rescan(PlayerVisit &visit)
{
    start_scan_progress();
    SaveResult saved = {nullptr, 0};
    const ScanResult scan = rescan_music_folder(saved, show_scan_progress);
    finish_scan_progress();
    if (scan.stopped && !quit_requested)
        show_notice("SCAN STOPPED: PLAYLIST KEPT");
    else if (saved && scan.folders_skipped > 0) {
        // Quietly, after the scan: the list is whole but for these.
        char text[48];
        describe_folders_skipped(scan.folders_skipped, text);
        show_notice(text);
    }
    notice_if_not_saved("PLAYLIST", saved);
    visit.fitted = FittedLines{};  // the same number may now name another track
    visit.list.selected = current_track;
    refresh_playlist_view(visit.list);
}

void choose_folder(PlayerVisit &visit)
{
    // In a browser the game sees none of the player's folders: an empty
    // folder browser would help nobody.
    if (!player_folders_reachable()) {
        show_notice("NOT AVAILABLE IN A BROWSER");
        return;
    }
    if (run_folder_browser() && !quit_requested)
        rescan(visit);
}

void play_or_pause(PlayerVisit &) { pause_or_resume_music(); }
void previous_track(PlayerVisit &) { play_previous_track(); }
void next_track(PlayerVisit &) { play_next_track(); }
void music_switch_on(PlayerVisit &) { switch_music(true); }
void leave(PlayerVisit &visit) { visit.menu.leave = true; }

void shuffle_on_or_off(PlayerVisit &)
{
    switch_shuffle(!player_prefs.shuffle);
    notice_if_not_saved("SHUFFLE", save_player_prefs(player_prefs));
}

struct Control {
    const char *text;
    void (*action)(PlayerVisit &visit);
};

constexpr int MAX_CONTROLS = 7;

// The controls for the moment: all of them while music can play, otherwise
// only what helps (switching music on needs tracks and a sound device).
int current_controls(Control (&controls)[MAX_CONTROLS])
{
    int count = 0;
    if (can_play()) {
        controls[count++] = {music_paused() || !music_playing() ? "PLAY" : "PAUSE", play_or_pause};
        controls[count++] = {"PREVIOUS", previous_track};
        controls[count++] = {"NEXT", next_track};
        controls[count++] = {player_prefs.shuffle ? "SHUFFLE ON" : "SHUFFLE OFF", shuffle_on_or_off};
    } else if (audio_open && has_tracks() && !music_on()) {
        controls[count++] = {"MUSIC ON", music_switch_on};
    }
    controls[count++] = {"RESCAN", rescan};
    controls[count++] = {"MUSIC FOLDER", choose_folder};
    controls[count++] = {"BACK", leave};
    return count;
}

int control_y(int row) { return PLAYER_ROWS_Y + PLAYER_ACTION_STEP * (row - 1); }

void draw_controls(PlayerVisit &visit, const Control *controls, int count)
{
    for (int i = 0; i < count; ++i)
        draw_menu_text(controls[i].text, font_menu12, PLAYER_ACTION_X, control_y(i + 1), TEXT_LEFT);
    if (visit.focus == FOCUS_CONTROLS)
        draw_menu_cursor(visit.menu, 5, control_y(visit.menu.row));
}

// ---- input ------------------------------------------------------------------

// After a pointer motion, and at a click wherever the cursor was: the
// control or track under the pointer is selected, and a MORE line under it
// waits for the click to page. A click on none of them is used up.
void follow_pointer_over(PlayerVisit &visit, int control_count)
{
    const bool tap = tapped();
    if (!frame_input.pointer_moved && !tap)
        return;
    read_pointer();
    visit.list.more_pointed = 0;
    bool over = false;
    if (pointer_x >= 1 && pointer_x <= screen->w && pointer_y >= PLAYER_ROWS_Y) {
        if (pointer_x >= PLAYER_LIST_CURSOR_X) {
            over = point_at_entry(visit.list, pointer_y);
            if (over)
                visit.focus = FOCUS_LIST;
            over = over || visit.list.more_pointed != 0;
        } else {
            const int row = (pointer_y - PLAYER_ROWS_Y) / PLAYER_ACTION_STEP + 1;
            over = row <= control_count;
            if (over) {
                visit.focus = FOCUS_CONTROLS;
                visit.menu.row = row;
            }
        }
    }
    if (tap && !over)
        forget_controls();
}

// The wheel turns the part it is over: the list right of its cursor's
// column, the controls left of it.
void wheel_takes_focus(PlayerVisit &visit)
{
    const int x = frame_input.pointer_x;
    if (!is_down(either(WHEEL_UP, WHEEL_DOWN)) || x < 1 || x > screen->w)
        return;
    visit.focus = x >= PLAYER_LIST_CURSOR_X && has_tracks() ? FOCUS_LIST : FOCUS_CONTROLS;
}

bool move_in_list(PlayerVisit &visit)
{
    const int page = is_down(PAGE_DOWN_KEYS) ? 1 : is_down(PAGE_UP_KEYS) ? -1 : 0;
    if (page != 0) {
        turn_page(visit.list, page);
        return true;
    }
    const int step = list_step();
    if (step == 0)
        return false;
    step_selection(visit.list, step);
    return true;
}

bool switch_focus(PlayerVisit &visit)
{
    const Focus to = is_down(LEFT_KEYS)                   ? FOCUS_CONTROLS
                     : is_down(RIGHT_KEYS) && has_tracks() ? FOCUS_LIST
                                                           : visit.focus;
    if (to == visit.focus)
        return false;
    visit.focus = to;
    return true;
}

// Picking a track plays it, switching the music on first when it is off.
void play_selected_track(const PlayerVisit &visit)
{
    if (!audio_open)
        return;
    if (!music_on())
        settings.music_enabled = 1;
    play_track(visit.list.selected);
}

void accept(PlayerVisit &visit, const Control *controls)
{
    const bool touched = is_down(either(BUTTON_TOUCH));
    forget_controls();
    play_click();
    if (touched && visit.list.more_pointed != 0) {
        turn_page(visit.list, visit.list.more_pointed);
        visit.focus = FOCUS_LIST;
    } else if (visit.focus == FOCUS_LIST)
        play_selected_track(visit);
    else
        controls[visit.menu.row - 1].action(visit);
}

void read_commands(PlayerVisit &visit, const Control *controls, int count)
{
    if (shared_commands() || switch_focus(visit))
        return;
    wheel_takes_focus(visit);
    if (visit.focus == FOCUS_LIST ? move_in_list(visit) : move_selection(visit.menu, count))
        return;
    if (is_down(ACCEPT_KEYS)) {
        accept(visit, controls);
    } else if (is_down(LEAVE_KEYS)) {
        forget_controls();
        play_click();
        visit.menu.leave = true;
    }
}

// The control the cursor was on, where it is now; when it has gone, the
// nearest row that is left, but never BACK (the last row), so that a second
// press cannot leave the player by surprise.
void keep_control_selected(PlayerVisit &visit, const Control *controls, int count)
{
    for (int i = 0; i < count; ++i)
        if (controls[i].action == visit.selected_action) {
            visit.menu.row = i + 1;
            return;
        }
    if (visit.selected_action == leave || visit.menu.row < count)
        return;
    visit.menu.row = count > 1 ? count - 1 : count;
}

// After anything that changed the list or the music: the selection stays
// on something that is there.
void keep_selection_valid(PlayerVisit &visit, const Control *controls, int control_count)
{
    if (visit.menu.row > control_count)
        visit.menu.row = control_count;
    if (visit.selected_action)
        keep_control_selected(visit, controls, control_count);
    if (!has_tracks())
        visit.focus = FOCUS_CONTROLS;
    else
        keep_selected_shown(visit.list);
}

}  // namespace

void run_media_player()
{
    PlayerVisit visit;
    visit.list = open_playlist_view(playing_track_known() ? current_track : 0);
    visit.focus = has_tracks() ? FOCUS_LIST : FOCUS_CONTROLS;
    Control controls[MAX_CONTROLS];
    while (!visit.menu.leave && !quit_requested) {
        begin_menu_frame(BACKGROUND_BETWEEN_GAMES);
        const int count = current_controls(controls);
        keep_selection_valid(visit, controls, count);
        fit_lines(visit.fitted);
        draw_what_plays(visit.fitted);
        draw_controls(visit, controls, count);
        draw_playlist_view(visit.list, can_play(), visit.focus == FOCUS_LIST ? &visit.menu : nullptr);
        draw_folder(visit.fitted);
        present_menu_frame();
        // Escape leaves whatever else the frame asks for.
        if (escape_pressed())
            visit.menu.leave = true;
        follow_pointer_over(visit, count);
        read_commands(visit, controls, count);
        visit.selected_action = controls[visit.menu.row - 1].action;
    }
}
