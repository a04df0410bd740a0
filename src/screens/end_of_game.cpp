#include "screens/end_of_game.h"

#include <cstdio>
#include <cstring>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/input.h"
#include "game/state.h"
#include "screens/menu_frame.h"
#include "screens/page.h"
#include "screens/save_notice.h"
#include "store/highscores.h"

namespace {

enum Face { FACE_NAME_ENTRY, FACE_NO_HIGHSCORE, FACE_RESULTS };

struct NameEntry {
    char name[NAME_LENGTH + 1];
    int character;  // index into NAME_CHARACTERS of the one at the cursor
    int cursor;     // 0..NAME_LENGTH - 1
};

// Equal to the lowest entry is enough to get in.
bool score_qualifies()
{
    const HighscoreEntry *table = table_for_mode(game_mode);
    return table && score >= table[HIGHSCORE_ENTRIES - 1].score;
}

// A tally is one byte: after 255 it stays at 255 rather than start again at 0.
void count_one(Uint8 &tally)
{
    if (tally < 255)
        ++tally;
}

// Adds the game just ended to the run's tally; returns the results line.
const char *count_match_result()
{
    static char message[NAME_LENGTH + 1];
    message[0] = '\0';
    const int players_in_game = game_mode == MODE_THREE_PLAYER ? 3 : 2;
    if (match_result == 4) {
        std::strcpy(message, "GAME DRAW");
    } else if (match_result >= 1 && match_result <= players_in_game) {
        // match_result names the loser; everyone else in the game won.
        for (int p = 1; p <= players_in_game; ++p)
            count_one(p == match_result ? players[p].losses : players[p].wins);
        if (players_in_game == 2)
            std::snprintf(message, sizeof message, "PLAYER %d WINS", 3 - match_result);
        else
            std::snprintf(message, sizeof message, "PLAYER %d LOSES", match_result);
    }
    return message;
}

void draw_small(const char *text, int x, int y, Uint8 mode = TEXT_LEFT)
{
    draw_menu_text(text, font_menu12, x, y, mode);
}

void draw_small_number(int value, int x, int y)
{
    draw_number(screen, value, font_menu12, x, y, MENU_GREY, MENU_GREY, MENU_GREY);
}

void draw_name_entry(NameEntry &entry)
{
    draw_small("CONGRATULATIONS, YOU HAVE A NEW", 10, 100);
    draw_small("HIGHSCORE! PLEASE ENTER YOUR", 10, 110);
    draw_small("NAME:", 10, 120);
    draw_small(entry.name, 0, 140, TEXT_HCENTER);
    // The name shows the choice from the next frame on, and whatever is
    // stored always holds the character last shown at the cursor.
    entry.name[entry.cursor] = NAME_CHARACTERS[entry.character];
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
    const int players_in_game = game_mode == MODE_THREE_PLAYER ? 3 : 2;
    for (int p = 1; p <= players_in_game; ++p) {
        const int y = 90 + 10 * p;
        const char label[2] = {static_cast<char>('0' + p), '\0'};
        draw_small(label, 60, y);
        draw_small_number(players[p].wins, 150, y);
        draw_small_number(players[p].losses, 200, y);
    }
    draw_small("PRESS START TO CONTINUE", 0, 140, TEXT_HCENTER);
}

// Up and Down step through the characters; B moves on, X takes back.
void edit_name(NameEntry &entry, MenuState &menu)
{
    if (any_down(DOWN_KEYS)) {
        entry.character = entry.character == 0 ? NAME_CHARACTER_COUNT - 1 : entry.character - 1;
    } else if (any_down(UP_KEYS)) {
        entry.character = entry.character == NAME_CHARACTER_COUNT - 1 ? 0 : entry.character + 1;
    } else if (slot_down(SDLK_d, 13)) {
        clear_input_table();
        play_click();
        if (entry.cursor < NAME_LENGTH - 1)
            ++entry.cursor;
    } else if (any_down(BACK_KEYS)) {
        clear_input_table();
        play_click();
        entry.name[entry.cursor] = ' ';
        if (entry.cursor > 0)
            entry.name[--entry.cursor] = ' ';
    } else {
        return;
    }
    menu.repeat_counter = 2;
}

void read_commands(Face face, NameEntry &entry, MenuState &menu)
{
    if (shared_commands())
        return;
    if (any_down(START_KEYS)) {
        clear_input_table();
        play_click();
        menu.leave = true;
    } else if (face == FACE_NAME_ENTRY) {
        edit_name(entry, menu);
    } else if (any_down(DOWN_KEYS) || any_down(UP_KEYS)) {
        menu.repeat_counter = 2;
    } else if (slot_down(SDLK_d, 13) || any_down(BACK_KEYS)) {
        clear_input_table();
        play_click();
        menu.leave = true;
    }
}

void store_highscore(const NameEntry &entry)
{
    HighscoreEntry *table = table_for_mode(game_mode);
    HighscoreEntry &last = table[HIGHSCORE_ENTRIES - 1];
    std::memset(last.name, 0, NAME_FIELD);
    std::memcpy(last.name, entry.name, NAME_LENGTH);
    last.score = score;
    last.ridadiz_count = ridadiz_collected;
    sort_highscores(game_mode);
    // The table keeps the name for this run either way; the title menu the
    // game returns to says when the card did not take it.
    notice_if_not_saved("HIGHSCORE", save_highscores());
}

}  // namespace

void run_end_of_game()
{
    // A window closed during play: the program ends without waiting here.
    if (quit_requested)
        return;
    NameEntry entry;
    std::memset(entry.name, ' ', NAME_LENGTH);
    entry.name[NAME_LENGTH] = '\0';
    entry.character = 1;
    entry.cursor = 0;

    Face face = FACE_NO_HIGHSCORE;
    const char *message = "";
    if (game_mode == MODE_TWO_PLAYER || game_mode == MODE_THREE_PLAYER) {
        face = FACE_RESULTS;
        message = count_match_result();
    } else if (score_qualifies()) {
        face = FACE_NAME_ENTRY;
    }

    const int banner_base =
        face == FACE_NO_HIGHSCORE ? banner_base_over(BOTTOM_LINE_Y) : BANNER_FROM_BOTTOM;
    MenuState menu;
    while (!menu.leave) {
        begin_menu_frame(BACKGROUND_ALWAYS, banner_base);
        if (face == FACE_NAME_ENTRY)
            draw_name_entry(entry);
        else if (face == FACE_NO_HIGHSCORE)
            draw_no_highscore();
        else
            draw_results(message);
        present_menu_frame();
        // Escape closes every face; during name entry it keeps the name.
        if (escape_pressed())
            menu.leave = true;
        if (gate_open(menu))
            read_commands(face, entry, menu);
        step_repeat_gate(menu);
        // A close leaves at once, and a name half entered is not stored.
        if (quit_requested)
            return;
    }
    if (face == FACE_NAME_ENTRY)
        store_highscore(entry);
}
