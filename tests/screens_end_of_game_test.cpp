// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The end of a game: name entry, storing a qualifying score, the no-highscore
// face and the multiplayer tally.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/assets.h"
#include "core/draw.h"
#include "core/pad_layout.h"
#include "game/game_loop.h"
#include "game/state.h"
#include "screens/end_of_game.h"
#include "screens/mode_select.h"
#include "store/highscores.h"
#include "screens_support.h"

namespace {

enum Press { UP, DOWN, B, X, START, ESC, LEFT, RIGHT };

// After a name is stored its table shows until any press: this one.
void leave_the_table(int frame)
{
    harness::press_key(frame, SDLK_q);
}

void script(const std::vector<Press> &presses)
{
    int frame = 1;
    for (Press p : presses) {
        switch (p) {
        case UP: harness::press_button(frame, BUTTON_UP); break;
        case DOWN: harness::press_key(frame, SDLK_DOWN); break;
        case B: harness::press_button(frame, BUTTON_B); break;
        case X: harness::press_button(frame, BUTTON_X); break;
        case START: harness::press_button(frame, BUTTON_START); break;
        case ESC: harness::press_key(frame, SDLK_ESCAPE); break;
        case LEFT: harness::press_button(frame, BUTTON_LEFT); break;
        case RIGHT: harness::press_key(frame, SDLK_RIGHT); break;
        }
        frame += 10;
    }
    leave_the_table(frame);
}

std::string padded(const std::string &name)
{
    return name + std::string(NAME_LENGTH - name.size(), ' ');
}

class EndOfGameTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        default_highscores();
    }
    // No files: ten default entries of 25 points.
    void default_highscores()
    {
        for (const char *file : {"tessel/scoresn.dat", "tessel/scorese.dat", "tessel/scoresm.dat"})
            std::remove(file);
        load_highscores();
    }
    void finish_single_player_game(Uint8 mode, int points, int collected)
    {
        game_mode = mode;
        score = points;
        ridadiz_collected = collected;
    }
};

std::string table_bytes(const HighscoreEntry *table)
{
    return std::string(reinterpret_cast<const char *>(table), sizeof(HighscoreTable));
}

}  // namespace

TEST_F(EndOfGameTest, NameEntrySpellsTheStoredName)
{
    struct Case { std::vector<Press> presses; std::string name; };
    const std::vector<Case> cases = {
        {{START}, padded("A")},
        // DOWN from A passes the two spaces before reaching 9.
        {{DOWN, B, DOWN, B, DOWN, START}, padded("  9")},
        // UP from 9 passes the two spaces before reaching A again.
        {{DOWN, DOWN, DOWN, B, UP, B, UP, B, UP, START}, padded("9  A")},
        // Cancel at the first position stays there.
        {{X, B, UP, START}, padded("AB")},
        // Cancel further on blanks the cursor and the character before it and
        // lets the earlier position be chosen anew.
        {{B, B, UP, X, START}, padded("AB")},
        {{UP, B, B, UP, UP, X, X, DOWN, START}, padded("C")},
        // Escape keeps what has been entered, like START.
        {{UP, B, ESC}, padded("BB")},
        // Fifteen presses of B reach the last position; more stay there.
        {{B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, UP, START}, "AAAAAAAAAAAAAAAB"},
        {{B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, UP, START}, "AAAAAAAAAAAAAAAB"},
        // Left and Right move without changing a letter; the letter at the
        // new position is the one Up and Down then change.
        {{LEFT, UP, START}, padded("B")},
        {{UP, B, UP, UP, B, DOWN, LEFT, LEFT, UP, START}, padded("CDC")},
        {{UP, B, UP, B, UP, LEFT, UP, RIGHT, START}, padded("BDD")},
        // Onto the blank position after the name: a space, which Up turns
        // into A. Right goes no further, so the name has no holes.
        {{RIGHT, UP, START}, padded("AA")},
        {{RIGHT, RIGHT, UP, START}, padded("AA")},
        {{UP, B, UP, LEFT, LEFT, RIGHT, RIGHT, RIGHT, RIGHT, UP, START}, padded("BCA")},
        // A space chosen with Down and moved past with B stays in the name.
        {{B, DOWN, B, RIGHT, RIGHT, UP, START}, padded("A A")},
        // B onto a letter keeps it; onto a blank one it carries the character.
        {{UP, B, UP, B, LEFT, LEFT, B, B, START}, padded("BCC")},
        // Right stops at the last position.
        {{B, B, B, B, B, B, B, B, B, B, B, B, B, B, RIGHT, RIGHT, DOWN, START}, "AAAAAAAAAAAAAAA "},
    };
    for (const Case &c : cases) {
        fresh_run();
        default_highscores();
        finish_single_player_game(MODE_NORMAL, 500, 9);
        script(c.presses);
        ASSERT_TRUE(returns_within(run_end_of_game, 400));
        EXPECT_EQ(highscore_name(highscores_normal[0]), c.name) << "after " << c.presses.size() << " presses";
        EXPECT_EQ(highscores_normal[0].score, 500);
        EXPECT_EQ(highscores_normal[0].ridadiz_count, 9);
    }
}

TEST_F(EndOfGameTest, AKeyboardTypesTheName)
{
    // Keys in the order pressed, a frame apart, then the name stored. The
    // letter keys that are buttons elsewhere (d B, s X, x START, w Y, a A,
    // z SELECT, c and v the volume, e and r the shoulders) type here.
    struct Case { const char *what; std::vector<SDLKey> keys; std::string name; };
    const std::string full = "ABCDEFGHIJKLMNOP";
    std::vector<SDLKey> seventeen;
    for (char c = 'a'; c <= 'q'; ++c)
        seventeen.push_back(static_cast<SDLKey>(c));
    std::vector<SDLKey> full_then_back = seventeen;
    full_then_back.insert(full_then_back.end(), {SDLK_BACKSPACE, SDLK_z});
    const Case cases[] = {
        {"letters and digits", {SDLK_t, SDLK_o, SDLK_m, SDLK_SPACE, SDLK_4, SDLK_KP2}, padded("TOM 42")},
        {"the keys of the buttons", {SDLK_d, SDLK_s, SDLK_x, SDLK_w, SDLK_a, SDLK_z, SDLK_c, SDLK_v, SDLK_e, SDLK_r},
         padded("DSXWAZCVER")},
        {"Return at once: the first letter shown", {}, padded("A")},
        {"Backspace at the start takes nothing", {SDLK_BACKSPACE, SDLK_b, SDLK_o}, padded("BO")},
        {"Backspace takes back the last one", {SDLK_b, SDLK_o, SDLK_x, SDLK_BACKSPACE, SDLK_b}, padded("BOB")},
        {"Backspace inside closes the name up",
         {SDLK_b, SDLK_x, SDLK_o, SDLK_b, SDLK_LEFT, SDLK_LEFT, SDLK_BACKSPACE}, padded("BOB")},
        {"typing over a letter after Left", {SDLK_b, SDLK_o, SDLK_o, SDLK_LEFT, SDLK_b}, padded("BOB")},
        {"Right stops after the last letter",
         {SDLK_t, SDLK_e, SDLK_s, SDLK_t, SDLK_e, SDLK_r, SDLK_BACKSPACE, SDLK_LEFT, SDLK_LEFT, SDLK_x, SDLK_RIGHT,
          SDLK_RIGHT, SDLK_RIGHT, SDLK_9, SDLK_z},
         padded("TESXE9Z")},
        {"Right passes a space inside the name", {SDLK_a, SDLK_SPACE, SDLK_b, SDLK_LEFT, SDLK_LEFT, SDLK_LEFT,
                                                  SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT, SDLK_c},
         padded("A BC")},
        {"Up and Down still step", {SDLK_b, SDLK_UP, SDLK_UP, SDLK_RIGHT, SDLK_d}, padded("BBD")},
        {"a full name takes no more", seventeen, full},
        {"the last place typed again", full_then_back, full.substr(0, 15) + "Z"},
        {"Tab is the next track, no letter", {SDLK_b, SDLK_TAB, SDLK_o}, padded("BO")},
        {"Escape keeps the name", {SDLK_j, SDLK_o, SDLK_ESCAPE}, padded("JO")},
    };
    for (const Case &c : cases) {
        fresh_run();
        default_highscores();
        finish_single_player_game(MODE_NORMAL, 500, 9);
        int frame = 2;
        for (SDLKey key : c.keys) {
            harness::press_key(frame, key);
            frame += 2;
        }
        harness::press_key(frame, SDLK_RETURN);
        leave_the_table(frame + 10);
        ASSERT_TRUE(returns_within(run_end_of_game, frame + 20)) << c.what;
        EXPECT_EQ(highscore_name(highscores_normal[0]), c.name) << c.what;
    }
}

TEST_F(EndOfGameTest, QualifyingScoreIsStoredSortedAndSaved)
{
    struct Case { Uint8 mode; int points; int index; };  // index -1: does not qualify
    const Case cases[] = {
        {MODE_NORMAL, 25, 9},  // equal to the lowest entry is enough
        {MODE_NORMAL, 26, 0},
        {MODE_EXTENDED, 45, 1},
        {MODE_NORMAL, 24, -1},
        {MODE_EXTENDED, 0, -1},  // below the ladder's last score of 1
    };
    for (const Case &c : cases) {
        fresh_run();
        default_highscores();
        const int ladder[] = {50, 40, 30, 20, 10, 9, 8, 7, 6, 1};
        for (int i = 0; i < HIGHSCORE_ENTRIES; ++i)
            highscores_extended[i].score = ladder[i];
        const std::string normal_before = table_bytes(highscores_normal);
        const std::string extended_before = table_bytes(highscores_extended);
        finish_single_player_game(c.mode, c.points, 3);
        harness::press_key(1, SDLK_UP);       // B
        harness::press_key(11, SDLK_RETURN);  // Return takes the name
        leave_the_table(21);
        ASSERT_TRUE(returns_within(run_end_of_game, 100));

        const HighscoreEntry *mine = c.mode == MODE_NORMAL ? highscores_normal : highscores_extended;
        const HighscoreEntry *other = c.mode == MODE_NORMAL ? highscores_extended : highscores_normal;
        const std::string other_before = c.mode == MODE_NORMAL ? extended_before : normal_before;
        EXPECT_EQ(table_bytes(other), other_before) << "the other mode's table is untouched";
        if (c.index < 0) {
            EXPECT_EQ(table_bytes(mine), c.mode == MODE_NORMAL ? normal_before : extended_before);
            EXPECT_FALSE(folder.exists("tessel/scoresn.dat")) << "nothing is written";
            continue;
        }
        EXPECT_EQ(highscore_name(mine[c.index]), padded("B")) << c.points;
        EXPECT_EQ(mine[c.index].score, c.points);
        for (int i = 1; i < HIGHSCORE_ENTRIES; ++i)
            EXPECT_GE(mine[i - 1].score, mine[i].score) << "sorted";
        EXPECT_EQ(folder.read("tessel/scoresn.dat"), table_bytes(highscores_normal));
        EXPECT_EQ(folder.read("tessel/scorese.dat"), table_bytes(highscores_extended));
        EXPECT_TRUE(folder.exists("tessel/scoresm.dat"));
    }
}

TEST_F(EndOfGameTest, FacesShowTheirTexts)
{
    finish_single_player_game(MODE_NORMAL, 30, 4);
    SDL_Surface *name_entry = nullptr;
    harness::on_flip([&name_entry](int frame, SDL_Surface *shown) {
        if (frame == 4)
            name_entry = SDL_ConvertSurface(shown, shown->format, SDL_SWSURFACE);
    });
    harness::press_key(5, SDLK_ESCAPE);
    leave_the_table(10);
    ASSERT_TRUE(returns_within(run_end_of_game, 100));
    harness::on_flip(nullptr);
    ASSERT_NE(name_entry, nullptr);
    EXPECT_TRUE(shows_text(name_entry, "CONGRATULATIONS, YOU HAVE A NEW", font_menu12, 10, 100, TEXT_LEFT));
    EXPECT_TRUE(shows_text(name_entry, "A", font_menu12, 0, 140, TEXT_HCENTER));
    EXPECT_TRUE(shows_text(name_entry, "ACCEPT THE NAME.", font_menu12, 10, 190, TEXT_LEFT));
    harness::save_picture(name_entry, "name-entry");
    SDL_FreeSurface(name_entry);

    fresh_run();
    finish_single_player_game(MODE_EXTENDED, -1200, 17);
    harness::press_key(5, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_end_of_game, 100));
    EXPECT_TRUE(shows_text(screen, "YOU DIDNT MAKE THE HIGHSCORE", font_menu12, 10, 100, TEXT_LEFT));
    EXPECT_TRUE(shows_text(screen, "-1200", font_menu12, 100, 130, TEXT_LEFT));
    EXPECT_TRUE(shows_text(screen, "17", font_menu12, 100, 140, TEXT_LEFT));
    EXPECT_TRUE(shows_text(screen, "PRESS START TO CONTINUE", font_menu12, 0, 220, TEXT_HCENTER));
    EXPECT_FALSE(shows_text(screen, "CONGRATULATIONS, YOU HAVE A NEW", font_menu12, 10, 100, TEXT_LEFT));
    save_screen("tessel-no-highscore");
}

TEST_F(EndOfGameTest, OtherFacesCloseOnAcceptBackStartAndEscape)
{
    ASSERT_TRUE(audio_open);
    struct Case { SDL_Event key; bool closes, clicks; };
    const Case cases[] = {
        {harness::button_down(BUTTON_B), true, true},
        {harness::key_down(SDLK_d), true, true},
        {harness::button_down(BUTTON_X), true, true},
        {harness::key_down(SDLK_s), true, true},
        {harness::button_down(BUTTON_START), true, true},
        {harness::key_down(SDLK_x), true, true},
        {harness::key_down(SDLK_ESCAPE), true, false},
        {harness::button_down(BUTTON_UP), false, false},
        {harness::button_down(BUTTON_DOWN), false, false},
        {harness::button_down(BUTTON_Y), false, false},
        {harness::button_down(BUTTON_CLICK), false, false},
    };
    for (Uint8 mode : {MODE_NORMAL, MODE_TWO_PLAYER})
        for (const Case &c : cases) {
            fresh_run();
            forget_click();
            finish_single_player_game(mode, 0, 0);
            harness::at(3, c.key);
            EXPECT_EQ(returns_within(run_end_of_game, 30), c.closes) << int(mode) << " " << int(c.key.type);
            EXPECT_EQ(click_played(), c.clicks) << int(mode) << " " << int(c.key.type);
        }
}

TEST_F(EndOfGameTest, ATapContinuesOnEveryFace)
{
    // A touch (or a click) where START would do: the results, the
    // no-highscore face, and name entry, which stores the name as it stands.
    // The handheld's UP-LEFT shares the touch's slot but is no tap.
    struct Case { Uint8 mode; int points; };
    const Case faces[] = {{MODE_TWO_PLAYER, 0}, {MODE_NORMAL, 0}, {MODE_NORMAL, 500}};
    for (const Case &c : faces) {
        fresh_run();
        default_highscores();
        finish_single_player_game(c.mode, c.points, 2);
        harness::tap(3, 200, 150);
        leave_the_table(10);
        EXPECT_TRUE(returns_within(run_end_of_game, 30)) << int(c.mode) << " " << c.points;

        fresh_run();
        default_highscores();
        finish_single_player_game(c.mode, c.points, 2);
        harness::press_button(3, BUTTON_UP_LEFT);
        EXPECT_FALSE(returns_within(run_end_of_game, 30)) << int(c.mode) << " " << c.points;
    }
    // The name as it stood: the first letter, A.
    fresh_run();
    default_highscores();
    finish_single_player_game(MODE_NORMAL, 500, 2);
    harness::tap(3, 10, 10);
    leave_the_table(10);
    ASSERT_TRUE(returns_within(run_end_of_game, 30));
    EXPECT_EQ(highscore_name(highscores_normal[0]), padded("A"));
}

// The middle of a key of the touch board: row 0 A-J, row 1 K-T, row 2 U-Z
// then SPACE and DEL (two keys wide each), row 3 the digits, row 4 OK (four
// wide, in the middle); keys 30 by 31 pixels from (10, 80).
struct BoardPoint { int x, y; };
BoardPoint board_key(const std::string &key)
{
    auto at = [](int row, double column) {
        return BoardPoint{10 + static_cast<int>(column * 30) + 15, 80 + row * 31 + 15};
    };
    if (key == "SPACE") return at(2, 6.5);
    if (key == "DEL") return at(2, 8.5);
    if (key == "OK") return at(4, 4.5);
    const char c = key[0];
    if (c >= '0' && c <= '9') return at(3, c - '0');
    const int i = c - 'A';
    return at(i / 10, i % 10);
}

TEST_F(EndOfGameTest, AFingerSpellsTheNameOnTheBoard)
{
    // Taps of a finger on a page's touch screen, four frames apart. The first
    // only brings the board up, wherever it lands (here on OK): the face
    // before named buttons and had no board. Then each key types.
    struct Case { const char *what; std::vector<std::string> keys; std::string name; };
    const Case cases[] = {
        {"letters", {"B", "O", "B", "OK"}, padded("BOB")},
        {"digits and a space", {"T", "O", "M", "SPACE", "4", "2", "OK"}, padded("TOM 42")},
        {"DEL takes back the last one", {"B", "O", "X", "DEL", "B", "OK"}, padded("BOB")},
        {"DEL at the start takes nothing", {"DEL", "B", "O", "OK"}, padded("BO")},
        {"OK at once: the first letter shown", {"OK"}, padded("A")},
        {"a tap beside the keys types nothing", {"B", "beside", "O", "OK"}, padded("BO")},
        {"Escape keeps the name", {"J", "O", "escape"}, padded("JO")},
    };
    for (const Case &c : cases) {
        fresh_run();
        default_highscores();
        finish_single_player_game(MODE_NORMAL, 500, 9);
        harness::tap(2, board_key("OK").x, board_key("OK").y, TOUCH_SCREEN);
        int frame = 6;
        for (const std::string &key : c.keys) {
            if (key == "escape") {
                harness::press_key(frame, SDLK_ESCAPE);
            } else {
                const BoardPoint p = key == "beside" ? BoardPoint{160, 70} : board_key(key);
                harness::tap(frame, p.x, p.y, TOUCH_SCREEN);
            }
            frame += 4;
        }
        leave_the_table(frame + 10);
        ASSERT_TRUE(returns_within(run_end_of_game, frame + 20)) << c.what;
        EXPECT_EQ(highscore_name(highscores_normal[0]), c.name) << c.what;
    }
}

// The grey frame of the board's first key (A), with white inside it.
bool board_frame_at(SDL_Surface *s, int x, int y)
{
    const harness::Rgb frame = harness::pixel(s, x, y), inside = harness::pixel(s, x + 2, y + 2);
    return frame.r > 150 && frame.r < 180 && frame.g > 150 && frame.g < 180 && inside == harness::Rgb{255, 255, 255};
}

TEST_F(EndOfGameTest, TheBoardShowsWhileAFingerIsWhatThePlayerUses)
{
    // A finger's tap brings the board and its line up; a key takes them
    // away again, and the keyboard's lines are back.
    fresh_run();
    default_highscores();
    finish_single_player_game(MODE_NORMAL, 500, 9);
    harness::tap(2, 160, 30, TOUCH_SCREEN);
    harness::press_key(12, SDLK_b);
    struct Seen { bool hint, board, keys_lines; };
    std::vector<Seen> seen(20, {false, false, false});
    harness::on_flip([&](int frame, SDL_Surface *shown) {
        if (frame < 20)
            seen[frame] = {shows_text(shown, "NEW HIGHSCORE! TAP YOUR NAME, THEN OK.", font_menu12, 0, 49, TEXT_HCENTER),
                           board_frame_at(shown, 11, 81),
                           shows_text(shown, "TYPE YOUR NAME. BACKSPACE DELETES,", font_menu12, 10, 160, TEXT_LEFT)};
        if (frame == 8)
            save_screen("name-entry-touch-board");
    });
    EXPECT_FALSE(returns_within(run_end_of_game, 19));
    harness::on_flip(nullptr);
    EXPECT_FALSE(seen[2].hint);
    EXPECT_TRUE(seen[8].hint);
    EXPECT_TRUE(seen[8].board);
    EXPECT_FALSE(seen[8].keys_lines);
    EXPECT_FALSE(seen[15].hint);
    EXPECT_FALSE(seen[15].board);
    EXPECT_TRUE(seen[15].keys_lines);
}

TEST_F(EndOfGameTest, TheStoredNameShowsInItsTableUntilAPress)
{
    // The new entry in black in the table it went into, the others grey; any
    // press (a key, a button, a tap) goes on.
    struct Case { Uint8 mode; int points; int row; SDL_Event press; };
    const Case cases[] = {
        {MODE_NORMAL, 500, 0, harness::key_down(SDLK_q)},
        {MODE_NORMAL, 25, 9, harness::button_down(BUTTON_Y)},  // equal to the last: after the others
        {MODE_EXTENDED, 26, 0, harness::mouse_down(SDL_BUTTON_LEFT, 5, 5)},
    };
    for (const Case &c : cases) {
        fresh_run();
        default_highscores();
        finish_single_player_game(c.mode, c.points, 2);
        SDL_Surface *shown = nullptr;
        int last_frame = 0;
        harness::on_flip([&](int frame, SDL_Surface *s) {
            last_frame = frame;
            if (frame == 30)
                shown = SDL_ConvertSurface(s, s->format, SDL_SWSURFACE);
        });
        harness::press_key(2, SDLK_UP);  // B
        harness::press_button(5, BUTTON_START);
        harness::at(40, c.press);
        ASSERT_TRUE(returns_within(run_end_of_game, 60));
        harness::on_flip(nullptr);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(last_frame, 40) << "the table stayed until the press";
        const char *heading = c.mode == MODE_EXTENDED ? "EXTENDED GAME" : "NORMAL GAME";
        EXPECT_TRUE(shows_text(shown, heading, font_menu12, 0, 50, TEXT_HCENTER)) << c.points;
        for (int i = 0; i < HIGHSCORE_ENTRIES; ++i) {
            const Uint8 shade = i == c.row ? 0 : 160;
            const char *name = i == c.row ? "B" : "QUILLMORE";
            // The Q's tail reaches into the line below, and the black letters
            // there are drawn over it.
            if (i != c.row - 1) {
                EXPECT_TRUE(shows_text(shown, name, font_menu12, 10, 80 + 10 * i, TEXT_LEFT, shade, shade, shade))
                    << "row " << i << " after " << c.points;
            }
            const std::string number = std::to_string(i == c.row ? c.points : 25);
            EXPECT_TRUE(shows_text(shown, number.c_str(), font_menu12, 200, 80 + 10 * i, TEXT_LEFT, shade, shade,
                                   shade))
                << "row " << i << " after " << c.points;
        }
        EXPECT_TRUE(shows_text(shown, "PRESS ANY BUTTON TO CONTINUE", font_menu12, 0, 220, TEXT_HCENTER));
        SDL_FreeSurface(shown);
    }
}

TEST_F(EndOfGameTest, MultiplayerTallyRunsOverTheGamesOfARun)
{
    struct Game { Uint8 mode; Uint8 result; const char *message; int wins[4], losses[4]; };
    const Game games[] = {
        {MODE_TWO_PLAYER, 1, "PLAYER 2 WINS", {0, 0, 1, 0}, {0, 1, 0, 0}},
        {MODE_TWO_PLAYER, 2, "PLAYER 1 WINS", {0, 1, 1, 0}, {0, 1, 1, 0}},
        {MODE_TWO_PLAYER, 2, "PLAYER 1 WINS", {0, 2, 1, 0}, {0, 1, 2, 0}},
        {MODE_TWO_PLAYER, 4, "GAME DRAW", {0, 2, 1, 0}, {0, 1, 2, 0}},
        // Ended with Escape: no message and nothing counted.
        {MODE_TWO_PLAYER, 0, nullptr, {0, 2, 1, 0}, {0, 1, 2, 0}},
        {MODE_THREE_PLAYER, 3, "PLAYER 3 LOSES", {0, 3, 2, 0}, {0, 1, 2, 1}},
        {MODE_THREE_PLAYER, 1, "PLAYER 1 LOSES", {0, 3, 3, 1}, {0, 2, 2, 1}},
        {MODE_THREE_PLAYER, 0, nullptr, {0, 3, 3, 1}, {0, 2, 2, 1}},
        // A two-player game knows no player 3.
        {MODE_TWO_PLAYER, 3, nullptr, {0, 3, 3, 1}, {0, 2, 2, 1}},
    };
    int n = 0;
    for (const Game &g : games) {
        ++n;
        fresh_run();
        game_mode = g.mode;
        match_result = g.result;
        // Closed with Escape every other time: the tally was taken on opening.
        harness::press_key(3, n % 2 ? SDLK_ESCAPE : SDLK_x);
        ASSERT_TRUE(returns_within(run_end_of_game, 30));
        const int in_game = g.mode == MODE_THREE_PLAYER ? 3 : 2;
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(players[p].wins, g.wins[p]) << "game " << n << " player " << p;
            EXPECT_EQ(players[p].losses, g.losses[p]) << "game " << n << " player " << p;
            if (p > in_game)
                continue;
            const std::string wins = std::to_string(g.wins[p]), losses = std::to_string(g.losses[p]);
            EXPECT_TRUE(shows_text(screen, wins.c_str(), font_menu12, 150, 90 + 10 * p, TEXT_LEFT)) << n;
            EXPECT_TRUE(shows_text(screen, losses.c_str(), font_menu12, 200, 90 + 10 * p, TEXT_LEFT)) << n;
        }
        EXPECT_EQ(shows_text(screen, "3", font_menu12, 60, 120, TEXT_LEFT), in_game == 3) << n;
        if (g.message) {
            EXPECT_TRUE(shows_text(screen, g.message, font_menu12, 0, 60, TEXT_HCENTER)) << n;
        }
        for (const char *other : {"PLAYER 1 WINS", "PLAYER 2 WINS", "GAME DRAW", "PLAYER 3 LOSES", "PLAYER 1 LOSES"}) {
            if (!g.message || std::strcmp(other, g.message) != 0) {
                EXPECT_FALSE(shows_text(screen, other, font_menu12, 0, 60, TEXT_HCENTER)) << n << " " << other;
            }
        }
        if (n == 6)
            save_screen("tessel-results");
    }
    EXPECT_FALSE(folder.exists("tessel/scoresn.dat")) << "multiplayer games keep no highscores";
}

TEST_F(EndOfGameTest, TallyStaysAtItsLargestValueInsteadOfStartingAgain)
{
    struct Case { Uint8 before, after; };
    const Case cases[] = {{254, 255}, {255, 255}};
    for (const Case &c : cases) {
        fresh_run();
        game_mode = MODE_TWO_PLAYER;
        match_result = 2;  // player 2 lost
        players[1].wins = c.before;
        players[2].losses = c.before;
        harness::press_key(3, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(run_end_of_game, 30));
        EXPECT_EQ(players[1].wins, c.after) << int(c.before);
        EXPECT_EQ(players[2].losses, c.after) << int(c.before);
        const std::string shown = std::to_string(c.after);
        EXPECT_TRUE(shows_text(screen, shown.c_str(), font_menu12, 150, 100, TEXT_LEFT)) << int(c.before);
        EXPECT_TRUE(shows_text(screen, shown.c_str(), font_menu12, 200, 110, TEXT_LEFT)) << int(c.before);
    }
}

TEST_F(EndOfGameTest, PressesThreeFramesApartAllCount)
{
    // Down three times from A passes the two spaces to 9; B then moves on and
    // carries the 9 to the blank place after it. Keys typed count the same.
    struct Case { std::vector<SDL_Event> presses; std::string name; };
    const SDL_Event down = harness::key_down(SDLK_DOWN), b = harness::button_down(BUTTON_B),
                    pad_down = harness::button_down(BUTTON_DOWN);
    const Case cases[] = {
        {{down, down, down}, padded("9")},
        {{pad_down, pad_down, pad_down, b}, padded("99")},
        {{down, down, down, b, down}, padded("98")},
        {{harness::key_down(SDLK_UP), b}, padded("BB")},
        {{harness::key_down(SDLK_t), harness::key_down(SDLK_o), harness::key_down(SDLK_m)}, padded("TOM")},
    };
    for (const Case &c : cases) {
        fresh_run();
        default_highscores();
        finish_single_player_game(MODE_NORMAL, 100, 1);
        int frame = 2;
        for (const SDL_Event &e : c.presses) {
            harness::at(frame, e);
            // Each press is let go at once, before the next.
            SDL_Event up = e;
            up.type = e.type == SDL_KEYDOWN ? SDL_KEYUP : SDL_JOYBUTTONUP;
            harness::at(frame + 1, up);
            frame += 3;
        }
        harness::press_button(frame + 5, BUTTON_START);
        leave_the_table(frame + 15);
        ASSERT_TRUE(returns_within(run_end_of_game, 200));
        EXPECT_EQ(highscore_name(highscores_normal[0]), c.name) << c.presses.size() << " presses";
    }
}

TEST_F(EndOfGameTest, HeldUpOrDownKeepsSteppingAfterAShortDelay)
{
    // The press steps at once; held, it steps again 0.3 s (9 frames) later
    // and then every 4 frames, so a second of holding moves 1 + 6 characters.
    struct Case { SDL_Event down, up; int held_frames; std::string name; };
    const Case cases[] = {
        {harness::key_down(SDLK_UP), harness::key_up(SDLK_UP), 1, padded("B")},
        {harness::key_down(SDLK_UP), harness::key_up(SDLK_UP), 9, padded("B")},
        {harness::key_down(SDLK_UP), harness::key_up(SDLK_UP), 10, padded("C")},
        {harness::button_down(BUTTON_UP), harness::button_up(BUTTON_UP), 30, padded("H")},
        // From A down through the two spaces to the digits: 9, 8, 7, 6, 5.
        {harness::button_down(BUTTON_DOWN), harness::button_up(BUTTON_DOWN), 30, padded("5")},
        {harness::key_down(SDLK_DOWN), harness::key_up(SDLK_DOWN), 30, padded("5")},
    };
    for (const Case &c : cases) {
        fresh_run();
        default_highscores();
        finish_single_player_game(MODE_NORMAL, 100, 1);
        harness::at(2, c.down);
        harness::at(2 + c.held_frames, c.up);
        // Well after the release: the stepping has stopped.
        harness::press_button(2 + c.held_frames + 40, BUTTON_START);
        leave_the_table(2 + c.held_frames + 50);
        ASSERT_TRUE(returns_within(run_end_of_game, 200));
        EXPECT_EQ(highscore_name(highscores_normal[0]), c.name) << c.held_frames << " frames";
    }
}

TEST_F(EndOfGameTest, APadsButtonsAreHeldByTheSlotTheyStandFor)
{
    // On a pad the d-pad's Up is button 11 and the south face button (B) is
    // button 0, the handheld's UP: holding B must not step the letter, and
    // holding the d-pad must.
    struct Case { Uint8 button; int held_frames; std::string name; };
    const Case cases[] = {
        {PAD_SOUTH, 30, padded("AA")},   // B accepts A and moves on; nothing steps
        {PAD_DPAD_UP, 30, padded("H")},  // as the handheld's UP held a second
    };
    harness::set_button_count(22);
    read_joystick_layout();
    for (const Case &c : cases) {
        fresh_run();
        default_highscores();
        finish_single_player_game(MODE_NORMAL, 100, 1);
        harness::at(2, harness::button_down(c.button));
        harness::at(2 + c.held_frames, harness::button_up(c.button));
        harness::press_button(2 + c.held_frames + 40, PAD_START);
        leave_the_table(2 + c.held_frames + 50);
        EXPECT_TRUE(returns_within(run_end_of_game, 200));
        EXPECT_EQ(highscore_name(highscores_normal[0]), c.name) << int(c.button);
    }
    harness::reset();
    read_joystick_layout();
}

TEST_F(EndOfGameTest, HoldingAKeyThatWasDownBeforeTheScreenOpenedDoesNothing)
{
    // Up went down in play and is still held: the last event the screen
    // finds is its press, and all it takes itself is a B and Up's release.
    finish_single_player_game(MODE_NORMAL, 100, 1);
    last_event = harness::key_down(SDLK_UP);
    harness::press_button(3, BUTTON_B);
    harness::at(40, harness::key_up(SDLK_UP));
    harness::press_button(50, BUTTON_START);
    leave_the_table(60);
    ASSERT_TRUE(returns_within(run_end_of_game, 100));
    EXPECT_EQ(highscore_name(highscores_normal[0]), padded("AA"));
}

TEST_F(EndOfGameTest, KeysLeftInTheQueueByPlayDoNotTypeIntoTheName)
{
    // Every score qualifies; the game is ended with Escape and whatever was
    // pressed with it is still waiting when the name entry opens.
    struct Case { std::vector<SDL_Event> with_escape; };
    const Case cases[] = {
        {{harness::key_down(SDLK_d)}},
        {{harness::button_down(BUTTON_UP), harness::button_up(BUTTON_UP)}},
        {{harness::key_down(SDLK_DOWN)}},
        {{harness::button_down(BUTTON_RIGHT), harness::button_down(BUTTON_B)}},
    };
    for (const Case &c : cases) {
        fresh_run();
        default_highscores();
        for (HighscoreEntry &e : highscores_normal)
            e.score = -1000;
        game_mode = MODE_NORMAL;
        harness::at(3, harness::key_down(SDLK_ESCAPE));
        for (const SDL_Event &e : c.with_escape)
            harness::at(3, e);
        harness::press_button(30, BUTTON_START);
        leave_the_table(40);
        ASSERT_TRUE(returns_within([] { play_game(MODE_NORMAL); }, 100));
        EXPECT_EQ(highscore_name(highscores_normal[0]), padded("A")) << c.with_escape.size();
    }
}

namespace {

// Grey ink, from the menu grey (160) to about half strength on white. The
// squares drifting behind are paler (a quarter of their colour over white,
// 191 at the darkest) or tinted.
bool grey_ink(harness::Rgb c)
{
    const int lo = std::min({c.r, c.g, c.b}), hi = std::max({c.r, c.g, c.b});
    return hi - lo <= 4 && lo >= 152 && hi <= 184;
}

// The columns with ink in rows top..bottom.
std::vector<bool> grey_columns(SDL_Surface *s, int top, int bottom)
{
    std::vector<bool> inked(s->w, false);
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < s->w; ++x)
            if (grey_ink(harness::pixel(s, x, y)))
                inked[x] = true;
    return inked;
}

struct Span { int first, last; };

std::vector<Span> runs(const std::vector<bool> &inked)
{
    std::vector<Span> found;
    for (int x = 0; x < static_cast<int>(inked.size()); ++x) {
        if (!inked[x])
            continue;
        if (!found.empty() && found.back().last == x - 1)
            found.back().last = x;
        else
            found.push_back({x, x});
    }
    return found;
}

// What the name's line shows: each letter's ink, and the edit mark, the
// grey under the letters (the lowest grey row between the name and the help).
struct NameLine { std::vector<Span> letters; Span mark; };

NameLine read_name_line(SDL_Surface *s)
{
    NameLine line{{}, {-1, -1}};
    int mark_row = -1;
    for (int y = 159; y > 140 && mark_row < 0; --y)
        for (const Span &r : runs(grey_columns(s, y, y)))
            if (r.last - r.first >= 3)
                mark_row = y;
    if (mark_row < 0)
        return line;
    const std::vector<Span> mark = runs(grey_columns(s, mark_row, mark_row));
    line.mark = {mark.front().first, mark.back().last};
    // One blank row between the letters and the mark at least.
    line.letters = runs(grey_columns(s, 140, mark_row - 2));
    return line;
}

}  // namespace

TEST_F(EndOfGameTest, TheLetterUnderEditIsMarkedAndTheNameIsCentred)
{
    // Z O E spelt with held keys and B; then the cursor walks back and on
    // past the end. Each case: the frame to look at, the letter under the
    // mark (its place in the ink), how many letters show.
    std::vector<NameLine> lines;
    harness::on_flip([&lines](int, SDL_Surface *s) { lines.push_back(read_name_line(s)); });
    finish_single_player_game(MODE_NORMAL, 100, 1);
    harness::at(2, harness::key_down(SDLK_DOWN));   // A, space, space, 9 ... 0, Z
    harness::at(2 + 9 + 4 * 12, harness::key_up(SDLK_DOWN));
    harness::press_button(70, BUTTON_B);
    harness::at(80, harness::key_down(SDLK_DOWN));  // Z .. O
    harness::at(80 + 9 + 4 * 10, harness::key_up(SDLK_DOWN));
    harness::press_button(130, BUTTON_B);
    harness::at(140, harness::key_down(SDLK_DOWN)); // O .. E
    harness::at(140 + 9 + 4 * 9, harness::key_up(SDLK_DOWN));
    harness::press_button(190, BUTTON_LEFT);
    harness::press_button(200, BUTTON_LEFT);
    harness::press_key(210, SDLK_RIGHT);
    harness::press_key(220, SDLK_RIGHT);
    harness::press_key(230, SDLK_RIGHT);
    harness::press_button(240, BUTTON_START);
    leave_the_table(250);
    ASSERT_TRUE(returns_within(run_end_of_game, 300));
    EXPECT_EQ(highscore_name(highscores_normal[0]), padded("ZOE"));

    struct Look { int frame, letter, letters; };
    const Look looks[] = {
        {1, 0, 1}, {60, 0, 1},            // the first letter
        {75, 1, 2}, {185, 2, 3},          // each B moves the mark on
        {195, 1, 3}, {205, 0, 3},         // Left, Left
        {215, 1, 3}, {225, 2, 3},         // Right, Right
        {235, 3, 3},                      // past the last letter: a blank
    };
    for (const Look &l : looks) {
        ASSERT_GE(static_cast<int>(lines.size()), l.frame);
        const NameLine &line = lines[l.frame - 1];
        ASSERT_EQ(static_cast<int>(line.letters.size()), l.letters) << "frame " << l.frame;
        ASSERT_GE(line.mark.first, 0) << "frame " << l.frame;
        const int mark_middle = (line.mark.first + line.mark.last) / 2;
        if (l.letter < l.letters) {
            const Span &under = line.letters[l.letter];
            EXPECT_GE(mark_middle, under.first) << "frame " << l.frame;
            EXPECT_LE(mark_middle, under.last) << "frame " << l.frame;
        } else {
            EXPECT_GT(line.mark.first, line.letters.back().last) << "frame " << l.frame;
        }
        // What shows, letters and mark together, is centred on the screen.
        const int left = std::min(line.letters.front().first, line.mark.first);
        const int right = std::max(line.letters.back().last, line.mark.last);
        EXPECT_NEAR(left + right, screen->w - 1, 4) << "frame " << l.frame;
    }
}

TEST_F(EndOfGameTest, ACaretAfterAWholeNameIsDrawnAfterIt)
{
    // Sixteen letters typed: the mark stands past the last one.
    finish_single_player_game(MODE_NORMAL, 500, 9);
    for (int i = 0; i < NAME_LENGTH; ++i)
        harness::press_key(2 + 2 * i, SDLK_m);
    SDL_Surface *shown = nullptr;
    harness::on_flip([&shown](int frame, SDL_Surface *s) {
        if (frame == 40)
            shown = SDL_ConvertSurface(s, s->format, SDL_SWSURFACE);
    });
    harness::press_key(45, SDLK_RETURN);
    leave_the_table(50);
    ASSERT_TRUE(returns_within(run_end_of_game, 60));
    harness::on_flip(nullptr);
    ASSERT_NE(shown, nullptr);
    const NameLine line = read_name_line(shown);
    SDL_FreeSurface(shown);
    ASSERT_EQ(static_cast<int>(line.letters.size()), NAME_LENGTH);
    EXPECT_GT(line.mark.first, line.letters.back().last);
}
