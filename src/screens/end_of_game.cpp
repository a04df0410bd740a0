// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/end_of_game.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "game/match_tally.h"
#include "game/replay.h"
#include "game/state.h"
#include "screens/menu_frame.h"
#include "screens/highscore_view.h"
#include "screens/name_entry.h"
#include "screens/page.h"
#include "screens/prompts.h"
#include "screens/save_notice.h"
#include "screens/touch_letters.h"
#include "store/highscores.h"

namespace {

enum Face { FACE_NAME_ENTRY, FACE_NO_HIGHSCORE, FACE_RESULTS };

constexpr int NAME_Y = 140;

// Equal to the lowest entry is enough to get in.
bool score_qualifies()
{
    const HighscoreEntry *table = table_for_mode(game_mode);
    return table && score >= table[HIGHSCORE_ENTRIES - 1].score;
}

// The results' top line: who won, who lost, or a draw.
void word_outcome(const MatchOutcome &outcome, char (&line)[NAME_LENGTH + 1])
{
    line[0] = '\0';
    if (outcome.kind == MatchOutcome::DRAW)
        std::snprintf(line, sizeof line, "GAME DRAW");
    else if (outcome.kind == MatchOutcome::WINNER)
        std::snprintf(line, sizeof line, "PLAYER %d WINS", outcome.player);
    else if (outcome.kind == MatchOutcome::LOSER)
        std::snprintf(line, sizeof line, "PLAYER %d LOSES", outcome.player);
}

// Lines that name controls name them as the player's device does.
void draw_small(const char *text, int x, int y, Uint8 mode = TEXT_LEFT)
{
    draw_menu_text(prompt(text), font_menu12, x, y, mode);
}

void draw_small_number(int value, int x, int y)
{
    draw_number(screen, value, font_menu12, x, y, MENU_GREY, MENU_GREY, MENU_GREY);
}

// On a touch screen alone, the board of keys to tap under the name.
void draw_touch_name_entry(NameEntry &entry)
{
    draw_small("NEW HIGHSCORE! TAP YOUR NAME, THEN OK.", 0, TOUCH_HINT_Y, TEXT_HCENTER);
    show_chosen_character(entry);
    draw_name(entry, TOUCH_NAME_Y);
    draw_touch_letters();
}

void draw_name_entry(NameEntry &entry)
{
    draw_small("CONGRATULATIONS, YOU HAVE A NEW", 10, 100);
    draw_small("HIGHSCORE! PLEASE ENTER YOUR", 10, 110);
    draw_small("NAME:", 10, 120);
    show_chosen_character(entry);
    draw_name(entry, NAME_Y);
    draw_small("PRESS UP AND DOWN ON JOYSTICK TO", 10, 160);
    draw_small("CHANGE CHARACTER. PRESS B TO", 10, 170);
    draw_small("ACCEPT, X TO CANCEL AND START TO", 10, 180);
    draw_small("ACCEPT THE NAME.", 10, 190);
}

void draw_no_highscore()
{
    draw_small("YOU DIDNT MAKE THE HIGHSCORE", 10, 100);
    draw_small("TABLE. BETTER LUCK NEXT TIME!", 10, 110);
    draw_small("SCORE: ", 10, 130);
    draw_small_number(score, 100, 130);
    draw_small("RIDADIZ: ", 10, 140);
    draw_small_number(ridadiz_collected, 100, 140);
    draw_small("PRESS START TO CONTINUE", 0, BOTTOM_LINE_Y, TEXT_HCENTER);
}

void draw_results(const char *message)
{
    draw_small(message, 0, 60, TEXT_HCENTER);
    draw_small("PLAYER", 60, 90);
    draw_small("WINS", 150, 90);
    draw_small("LOSSES", 200, 90);
    for (int p = 1; p <= players_in_match(); ++p) {
        const int y = 90 + 10 * p;
        const char label[2] = {static_cast<char>('0' + p), '\0'};
        draw_small(label, 60, y);
        draw_small_number(players[p].wins, 150, y);
        draw_small_number(players[p].losses, 200, y);
    }
    draw_small("PRESS START TO CONTINUE", 0, 140, TEXT_HCENTER);
}

void read_commands(Face face, NameEntry &entry, MenuState &menu, bool board_shown)
{
    bool finished = false;
    // A finger types on the board. A first tap while the board was not
    // showing (the player held keys or buttons until now) only brings it up:
    // it was aimed at nothing on the board.
    if (face == FACE_NAME_ENTRY && frame_input.device == DEVICE_TOUCH && tapped()) {
        if (!board_shown)
            forget_controls();
        else if (tap_name(entry, finished))
            menu.leave = menu.leave || finished;
        return;
    }
    // A keyboard types here, the keys of the music commands too.
    if (face == FACE_NAME_ENTRY && type_name(entry, finished)) {
        menu.leave = menu.leave || finished;
        return;
    }
    if (shared_commands())
        return;
    // A tap continues wherever START does: a mouse or a touch alone is not
    // stuck here. The handheld's UP-LEFT, which shares the touch's slot, is
    // no tap.
    if (is_down(START_KEYS) || tapped()) {
        forget_controls();
        play_click();
        menu.leave = true;
    } else if (face == FACE_NAME_ENTRY) {
        step_name(entry);
    } else if (is_down(B_KEYS | BACK_KEYS)) {
        forget_controls();
        play_click();
        menu.leave = true;
    }
}

// Whatever play left in the queue was meant for play: taken by the menus'
// rules (so a window close still counts) and forgotten.
void drop_events_from_play()
{
    for (int i = 0; i < 256; ++i) {
        take_frame_input(PumpRules::MENU);
        if (frame_input.event == INPUT_NONE)
            break;
    }
    forget_controls();
}

// The name into the last entry, sorted and saved; returns where it went.
int store_highscore(const NameEntry &entry, SaveResult &saved)
{
    HighscoreEntry *table = table_for_mode(game_mode);
    HighscoreEntry stored = {};
    std::memcpy(stored.name, entry.name, NAME_LENGTH);
    stored.score = score;
    stored.ridadiz_count = ridadiz_collected;
    table[HIGHSCORE_ENTRIES - 1] = stored;
    sort_highscores(game_mode);
    saved = save_highscores();
    // A new entry goes after every older one with the same score, so the
    // last one like it is the new one (and an older one just like it would
    // look no different).
    int at = HIGHSCORE_ENTRIES - 1;
    while (at > 0 && std::memcmp(&table[at], &stored, sizeof stored) != 0)
        --at;
    return at;
}

}  // namespace

void run_end_of_game()
{
    // A window closed during play: the program ends without waiting here.
    if (quit_requested)
        return;
    NameEntry entry = fresh_name_entry();

    Face face = FACE_NO_HIGHSCORE;
    char message[NAME_LENGTH + 1] = "";
    if (game_mode == MODE_TWO_PLAYER || game_mode == MODE_THREE_PLAYER) {
        face = FACE_RESULTS;
        word_outcome(count_match_result(), message);
    } else if (score_qualifies()) {
        face = FACE_NAME_ENTRY;
    }

    drop_events_from_play();
    type_characters(face == FACE_NAME_ENTRY);
    const int banner_base =
        face == FACE_NO_HIGHSCORE ? banner_base_over(BOTTOM_LINE_Y) : BANNER_FROM_BOTTOM;
    MenuState menu;
    while (!menu.leave) {
        begin_menu_frame(BACKGROUND_ALWAYS, banner_base);
        const bool board_shown = face == FACE_NAME_ENTRY && frame_input.device == DEVICE_TOUCH;
        if (board_shown)
            draw_touch_name_entry(entry);
        else if (face == FACE_NAME_ENTRY)
            draw_name_entry(entry);
        else if (face == FACE_NO_HIGHSCORE)
            draw_no_highscore();
        else
            draw_results(message);
        present_menu_frame();
        // Escape closes every face; during name entry it keeps the name.
        if (escape_pressed())
            menu.leave = true;
        read_commands(face, entry, menu, board_shown);
        if (face == FACE_NAME_ENTRY)
            repeat_held_key(entry);
        // A close leaves at once, and a name half entered is not stored.
        if (quit_requested)
            break;
    }
    type_characters(false);
    if (face != FACE_NAME_ENTRY || quit_requested)
        return;
    SaveResult saved = {nullptr, 0};
    const int at = store_highscore(entry, saved);
    // A new best of its table: the game behind it is kept beside the last,
    // once the table holding it is on the card. A cut between the two leaves
    // the best game before, which the table still holds.
    const SaveResult replay_saved = at == 0 && saved ? save_best_replay(game_mode) : SaveResult{nullptr, 0};
    run_new_highscore_view(game_mode == MODE_EXTENDED, at);
    // The table keeps the name for this run either way; the title menu the
    // game returns to says when the card did not take it.
    if (saved)
        notice_if_not_saved("REPLAY", replay_saved);
    else
        notice_if_not_saved("HIGHSCORE", saved);
}
