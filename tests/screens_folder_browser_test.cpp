// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The music folder browser: walking the card's folders, never above the root,
// past what cannot be opened, and choosing one into mediasettings.dat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <strings.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/data_folders.h"
#include "music/folder_walk.h"
#include "music/library.h"
#include "music_helpers.h"
#include "screens/folder_browser.h"
#include "screens/notice.h"
#include "scoped_env.h"
#include "screens_support.h"
#include "storage_faults.h"

namespace fs = std::filesystem;

namespace {

using music_test::WithoutPrivileges;

bool browser_result;
// Stands in for run_folder_browser where a plain void function is wanted, and leaves the answer in
// browser_result, so a test reads that only after returns_within has come back.
void run_browser() { browser_result = run_folder_browser(); }

// SetUp builds a tree holding folders that open, folders that do not, a plain file and a link,
// then makes it the music folder, so a test that sets no media_path of its own starts browsing
// there. The checks read `screen` after the browser has returned, so they judge the last frame it
// drew.
class FolderBrowserTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A home of "/" is no place to list: the rows are the folder's own.
        no_places = std::make_unique<HomeFolder>("/");
        tree = folder.root() / "tree";
        for (const char *name : {"alpha/inner", "Beta", "gamma dir", "locked", "unenterable", "Zeta"})
            fs::create_directories(tree / name);
        std::fclose(std::fopen((tree / "afile.txt").c_str(), "w"));
        // The link's target opens without trouble, so if "link" stays out of a listing, it is
        // because it is a link.
        fs::create_directory_symlink(tree / "alpha", tree / "link");
        // Mode 0 allows neither listing nor entering. Mode 0644 on the next folder lets its names
        // be read but lacks the execute bit needed to enter it. Root passes both, so tests that
        // count on them run under WithoutPrivileges.
        chmod((tree / "locked").c_str(), 0);
        chmod((tree / "unenterable").c_str(), 0644);
        // nobody reaches the tree through the test's own folder.
        chmod(folder.root().c_str(), 0755);
        // The folder stands on the second line. The first line is there so that tests can see a
        // save replace the path and keep the rest, CRLF line ends included.
        folder.write(save_path(MEDIA_SETTINGS_FILE_NAME), "Line one\r\n" + tree.string() + "\r\n");
        read_media_settings();
        watch_cursor(rows_from_100(6));
    }
    void TearDown() override
    {
        // Comes first because a failed ASSERT leaves a test early, perhaps with a fault still
        // armed that would then hit the teardown.
        storage_faults::disarm();
        // Both folders become accessible again before the base teardown, so that whatever walks
        // the tree afterwards can open them.
        chmod((tree / "locked").c_str(), 0755);
        chmod((tree / "unenterable").c_str(), 0755);
        no_places.reset();
        ScreenTest::TearDown();
    }

    // Which of the expected rows, from y = 100 down, the last frame showed;
    // an empty text stands for a row left out.
    std::vector<std::string> shown_rows(const std::vector<std::string> &expected)
    {
        std::vector<std::string> shown;
        // Row i is looked for at y = 100 + 20 * i, so the sixth is at 200. A missing row comes
        // back as "(not alpha)" instead of "alpha", which makes a failed comparison name the row
        // that was not drawn.
        for (size_t i = 0; i < expected.size(); ++i)
            shown.push_back(expected[i].empty() ||
                                    shows_text(screen, expected[i].c_str(), font_menu21, 30, 100 + 20 * int(i), TEXT_LEFT)
                                ? expected[i] : "(not " + expected[i] + ")");
        return shown;
    }
    void expect_rows(const std::vector<std::string> &expected)
    {
        EXPECT_EQ(shown_rows(expected), expected);
    }
    bool shows_folder(const std::string &path)
    {
        return shows_text(screen, path.c_str(), font_menu12, 0, 82, TEXT_HCENTER);
    }

    fs::path tree;
    std::unique_ptr<HomeFolder> no_places;
};

}  // namespace

TEST_F(FolderBrowserTest, ListsRealFoldersThatOpenSortedWithoutCase)
{
    std::vector<std::string> names;
    {
        // The scope ends the reduced rights right after the listing. With root's rights "locked"
        // and "unenterable" would open and the expected list would be wrong.
        WithoutPrivileges nobody;
        ASSERT_EQ(list_subfolders(tree.c_str(), names), FOLDER_LISTED);
    }
    // Plain byte order puts capitals first: Beta, Zeta, alpha, gamma dir. The browser's own order,
    // checked further down, ignores case: alpha, Beta, gamma dir, Zeta.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Beta", "Zeta", "alpha", "gamma dir"}))
        << "no file, no link, no folder that cannot be entered or listed";
    // A plain file and a path that does not exist give the same result; the caller is not told
    // which it was.
    EXPECT_EQ(list_subfolders((tree / "afile.txt").c_str(), names), FOLDER_NOT_ENTERABLE);
    EXPECT_EQ(list_subfolders((tree / "missing").c_str(), names), FOLDER_NOT_ENTERABLE);

    // On screen, as nobody: the same four, sorted as a player reads them.
    {
        WithoutPrivileges nobody;
        harness::press_key(5, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(run_browser, 20));
    }
    EXPECT_FALSE(browser_result);
    expect_rows({"USE THIS FOLDER", ".. (UP)", "alpha", "Beta", "gamma dir", "Zeta"});
    EXPECT_TRUE(shows_folder(tree.string()));
}

TEST_F(FolderBrowserTest, EntersGoesUpToTheFolderLeftAndChooses)
{
    // The cursor starts on row 1, USE THIS FOLDER. Two steps pass ".." and reach the first folder
    // on row 3.
    harness::press_key(1, SDLK_DOWN);
    harness::press_key(10, SDLK_DOWN);             // alpha
    harness::press_button(20, BUTTON_B);           // into alpha
    // A folder just entered has its cursor on row 1 again, so one step down is "..".
    harness::press_button(25, BUTTON_DOWN);        // ..
    harness::press_button(35, BUTTON_START);       // up again
    // Going up put the cursor back on alpha, row 3, so a single step reaches Beta. Had it returned
    // to row 1, this step would land on ".." and the choice at the end would be another folder.
    harness::press_button(40, BUTTON_DOWN);        // Beta
    harness::press_button(50, BUTTON_B);           // into Beta
    harness::press_button(55, BUTTON_B);           // USE THIS FOLDER
    std::vector<bool> in_alpha;
    each_frame = [&](int frame) {
        // Frame 24 lies between entering alpha at 20 and the next press at 25. "inner" is expected
        // at y = 140, the third row, below USE THIS FOLDER and "..".
        if (frame == 24)
            in_alpha = {shows_folder((tree / "alpha").string()),
                        shows_text(screen, "inner", font_menu21, 30, 140, TEXT_LEFT)};
    };
    ASSERT_TRUE(returns_within(run_browser, 80));
    EXPECT_EQ(in_alpha, (std::vector<bool>{true, true}));
    // Frame 38 comes after the step up at 35 and before the DOWN at 40.
    EXPECT_EQ(cursor_in_frame(38), 3) << "back up, on the folder just left";
    EXPECT_TRUE(browser_result);
    const std::string chosen = (tree / "Beta").string();
    EXPECT_EQ(std::string(media_path), chosen);
    EXPECT_EQ(folder.read(save_path(MEDIA_SETTINGS_FILE_NAME)), "Line one\r\n" + chosen + "\r\n");
}

TEST_F(FolderBrowserTest, NeverGoesAboveTheRoot)
{
    // At the root there is no ".." row: its first folder follows USE THIS
    // FOLDER.
    std::vector<std::string> names;
    ASSERT_EQ(list_subfolders("/", names), FOLDER_LISTED);
    ASSERT_FALSE(names.empty());
    // Must match the browser's order without case, since names[0] is expected to be the first
    // folder it shows.
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    });
    std::strcpy(media_path, "/");
    harness::press_key(5, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_browser, 30));
    // With a ".." row the first folder would be on the third row, and this check of the second
    // would fail.
    expect_rows({"USE THIS FOLDER", names[0]});

    // Under an emulator that lays a library folder over "/" (qemu-user's -L),
    // the root listed is that folder's, which has no tmp to come back to.
    if (std::find(names.begin(), names.end(), "tmp") == names.end())
        GTEST_SKIP() << "the root listed here has no tmp folder";

    // From /tmp, ".." leads to the root with the cursor on tmp, the folder
    // just left; accepting there goes back down.
    fresh_run();
    watch_cursor(rows_from_100(6));
    std::strcpy(media_path, "/tmp");
    harness::press_key(1, SDLK_DOWN);   // ..
    harness::press_key(10, SDLK_d);     // to the root
    harness::press_key(15, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_browser, 30));
    // Where tmp stands depends on the machine's root folder, so the row is taken from the cursor.
    // Row n is drawn at y = 80 + 20 * n, row 1 at 100.
    const int row = last_cursor_row();
    ASSERT_GE(row, 1);
    EXPECT_TRUE(shows_text(screen, "tmp", font_menu21, 30, 80 + 20 * row, TEXT_LEFT));
    EXPECT_FALSE(shows_text(screen, ".. (UP)", font_menu21, 30, 120, TEXT_LEFT));

    // The same way up as before, but a second accept at frame 12, before the Escape, opens the row
    // the cursor was left on, with no arrow key in between.
    fresh_run();
    std::strcpy(media_path, "/tmp");
    harness::press_key(1, SDLK_DOWN);
    harness::press_key(10, SDLK_d);
    harness::press_key(12, SDLK_d);
    harness::press_key(15, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_browser, 30));
    EXPECT_TRUE(shows_folder("/tmp"));
}

TEST_F(FolderBrowserTest, ManyFoldersTurnPagesByMoreArrowsOrPointer)
{
    const fs::path many = folder.root() / "many";
    // The leading zero makes text order equal number order: without it f10 would sort before f2.
    for (int i = 0; i < 12; ++i)
        fs::create_directories(many / ("f" + std::string(i < 10 ? "0" : "") + std::to_string(i)));
    // Twelve folders fill the pages as 3 + 5 + 4. The first page loses two rows to USE THIS FOLDER
    // and "..", and the last has a blank fifth row because MORE keeps the sixth.
    const std::vector<std::string> page_1 = {"USE THIS FOLDER", ".. (UP)", "f00", "f01", "f02", "MORE"};
    const std::vector<std::string> page_2 = {"f03", "f04", "f05", "f06", "f07", "MORE"};
    const std::vector<std::string> page_3 = {"f08", "f09", "f10", "f11", "", "MORE"};
    struct Way { const char *what; std::vector<SDL_Event> events; const std::vector<std::string> &page; };
    const Way ways[] = {
        {"nothing", {}, page_1},
        {"a tap on MORE", {harness::mouse_motion(40, 205), harness::mouse_down(SDL_BUTTON_LEFT, 40, 205)}, page_2},
        // Up from the first row goes on to the last page's last row, its MORE.
        {"UP, onto the last page", {harness::button_down(BUTTON_UP)}, page_3},
        {"UP to the last page's MORE, then B, round to the first",
         {harness::button_down(BUTTON_UP), harness::button_down(BUTTON_B)}, page_1},
        {"MORE twice", {harness::button_down(BUTTON_UP), harness::button_down(BUTTON_B),
                        harness::button_down(BUTTON_START)}, page_2},
        {"MORE three times",
         {harness::key_down(SDLK_UP), harness::key_down(SDLK_d), harness::key_down(SDLK_d), harness::key_down(SDLK_d)},
         page_3},
        {"RIGHT", {harness::button_down(BUTTON_RIGHT)}, page_2},
        {"the right arrow twice", {harness::key_down(SDLK_RIGHT), harness::key_down(SDLK_RIGHT)}, page_3},
        {"LEFT, round to the last", {harness::button_down(BUTTON_LEFT)}, page_3},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.what);
        fresh_run();
        std::strcpy(media_path, many.c_str());
        // Events go in ten frames apart from frame 1, and Escape takes the next slot: after two
        // events at 1 and 11 it comes at 21. The page showing at that moment is the one compared.
        int frame = 1;
        for (const SDL_Event &e : way.events) {
            harness::at(frame, e);
            frame += 10;
        }
        harness::press_key(frame, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(run_browser, frame + 5));
        expect_rows(way.page);
    }

    // A tap on a folder of the second page enters it.
    fresh_run();
    std::strcpy(media_path, many.c_str());
    harness::press_button(1, BUTTON_RIGHT);
    // y = 145 falls in the third row, drawn at 140, which on the second page is f05.
    harness::tap(12, 40, 145);
    harness::press_key(20, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_browser, 30));
    EXPECT_TRUE(shows_folder((many / "f05").string()));
}

TEST_F(FolderBrowserTest, ChoosingSpacesAndUtf8WritesTheNameByteForByte)
{
    // Spaces and UTF-8 sequences of two and three bytes. A hex escape takes in every hex digit
    // that follows it, so each one here ends before a space, an "n" or another backslash.
    const std::string name = "M\xc3\xbf S\xc3\xb3ngs \xe2\x99\xab";
    fs::create_directories(tree / name);
    const std::string chosen = (tree / name).string();
    std::strcpy(media_path, chosen.c_str());
    // The browser opens in the folder media_path names, so accepting row 1 without moving chooses
    // that folder.
    harness::press_button(3, BUTTON_B);
    ASSERT_TRUE(returns_within(run_browser, 10));
    EXPECT_TRUE(browser_result);
    EXPECT_EQ(folder.read(save_path(MEDIA_SETTINGS_FILE_NAME)), "Line one\r\n" + chosen + "\r\n");
    // Cleared so that the path compared below can only have come from the file.
    media_path[0] = '\0';
    read_media_settings();
    EXPECT_EQ(std::string(media_path), chosen);
}

TEST_F(FolderBrowserTest, AChoiceThatIsNotSavedSaysSoAndKeepsTheFile)
{
    // A folder the reader could not give back: its path is too long.
    fs::path deep = tree;
    // Three names of 90 characters add 273 with their separators. Each stays within the usual
    // limit for one name; it is the whole path that becomes too long.
    for (int i = 0; i < 3; ++i)
        deep /= std::string(90, char('a' + i));
    fs::create_directories(deep);
    struct Case { const char *what; fs::path start; bool fault; const char *notice; };
    const Case cases[] = {
        {"a full card", tree, true, "MUSIC FOLDER NOT SAVED: CARD FULL"},
        {"a path too long", deep, false, "MUSIC FOLDER NOT SAVED: PATH TOO LONG"},
    };
    const std::string before = folder.read(save_path(MEDIA_SETTINGS_FILE_NAME));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh_run();
        watch_cursor(rows_from_100(6));
        std::strcpy(media_path, tree.c_str());
        std::string start = c.start.string();
        // media_path cannot hold the deep folder: the browser is walked there.
        const bool walk = start.size() >= sizeof media_path;
        if (walk) {
            // Starts one level above the deep folder, whose path still has to fit media_path. Its
            // only subfolder is on row 3, so two steps and an accept enter it by frame 20, before
            // the choice at 30.
            std::strcpy(media_path, (tree / std::string(90, 'a') / std::string(90, 'b')).c_str());
            harness::press_key(1, SDLK_DOWN);
            harness::press_key(10, SDLK_DOWN);
            harness::press_key(20, SDLK_d);
        }
        // Armed after fresh_run and just before the browser runs, so that the write the fault hits
        // is the one saving the choice.
        if (c.fault)
            storage_faults::arm(storage_faults::STEP_WRITE, storage_faults::FAIL);
        harness::press_button(30, BUTTON_B);
        bool noticed = false;
        each_frame = [&](int frame) {
            // Frame 35 is after the failed choice at 30 and before X at 40, so this also shows
            // that the browser stays open when saving fails.
            if (frame == 35)
                noticed = shows_text(screen, c.notice, font_menu12, 0, NOTICE_Y, TEXT_HCENTER);
        };
        harness::press_button(40, BUTTON_X);
        ASSERT_TRUE(returns_within(run_browser, 50)) << "X leaves";
        storage_faults::disarm();
        EXPECT_FALSE(browser_result);
        EXPECT_TRUE(noticed);
        EXPECT_EQ(folder.read(save_path(MEDIA_SETTINGS_FILE_NAME)), before);
        // The refused choice must not linger in memory either: media_path still names the folder
        // the run started from.
        EXPECT_STREQ(media_path, walk ? (tree / std::string(90, 'a') / std::string(90, 'b')).c_str() : tree.c_str());
        // The callback holds a reference to `noticed`, which ends with this pass of the loop, so
        // it must not outlive it.
        each_frame = nullptr;
    }
}

TEST_F(FolderBrowserTest, StartsInTheGamesFolderWhenTheMusicFolderCannotBeShown)
{
    std::string game_folder;
    // The browser shows full paths, so the game's folder is made absolute before the comparison.
    ASSERT_TRUE(absolute_folder(start_dir, game_folder));
    // No folder set, a full path that does not exist, and a relative one that does not exist
    // either: all three lead to the same starting folder.
    for (const char *music : {"", "/no/such/folder", "tessel/../no-such"}) {
        SCOPED_TRACE(music);
        fresh_run();
        std::strcpy(media_path, music);
        harness::press_key(3, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(run_browser, 10));
        EXPECT_FALSE(browser_result);
        EXPECT_TRUE(shows_folder(game_folder));
    }
}

TEST_F(FolderBrowserTest, AFolderThatCannotBeOpenedSaysSoUntilTheNextOneOpens)
{
    // Beta is locked after it was listed, by its owner, the one who browses.
    if (geteuid() == 0) {
        // Only the owner or root may change a folder's mode, and the callback below does so while
        // the browser runs without privileges. Started as root, the test therefore has to give
        // Beta away first.
        ASSERT_EQ(chown((tree / "Beta").c_str(), 65534, 65534), 0);
    }
    std::vector<std::string> notices;
    each_frame = [&](int frame) {
        // By frame 2 the tree has been listed, so Beta keeps its row and the attempt to enter it
        // at frame 28 is what fails.
        if (frame == 2)
            chmod((tree / "Beta").c_str(), 0);
        // No notice is a null pointer, which a std::string cannot be built from; it is recorded as
        // empty text.
        notices.push_back(current_notice() ? current_notice() : "");
    };
    harness::press_key(1, SDLK_DOWN);
    harness::press_key(10, SDLK_DOWN);
    harness::press_key(19, SDLK_DOWN);  // Beta
    harness::press_key(28, SDLK_d);
    // The failed attempt leaves the cursor on Beta, row 4, so one step up is alpha.
    harness::press_key(37, SDLK_UP);    // alpha
    harness::press_key(46, SDLK_d);
    harness::press_key(55, SDLK_ESCAPE);
    {
        WithoutPrivileges nobody;
        ASSERT_TRUE(returns_within(run_browser, 70));
    }
    // TearDown restores only "locked" and "unenterable", so Beta is reopened here.
    chmod((tree / "Beta").c_str(), 0755);
    ASSERT_GE(notices.size(), 50u);
    // Index 35 is the 36th frame: eight after the attempt at 28 and the last before the next key
    // at 37.
    EXPECT_EQ(notices[35], "FOLDER CANNOT BE OPENED");
    EXPECT_TRUE(shows_folder((tree / "alpha").string()));
    EXPECT_EQ(notices.back(), "") << "alpha opened: the notice is over";
}

TEST_F(FolderBrowserTest, HomeAndTheMusicFolderComeFirstAndHiddenFoldersNot)
{
    // A home with a music folder and folders of a desktop's own settings.
    const fs::path home = folder.root() / "home";
    for (const char *name : {"Music/albums", ".config", ".cache", "Documents"})
        fs::create_directories(home / name);
    fs::create_directories(tree / ".hidden");
    // Takes the place of the "/" home from SetUp. As a local it ends before TearDown releases that
    // one, so the two are undone in reverse order.
    const HomeFolder at_home(home.c_str());
    harness::press_key(5, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_browser, 10));
    // HOME and MUSIC take two more rows, which leaves the first page a single folder before MORE.
    expect_rows({"USE THIS FOLDER", ".. (UP)", "HOME", "MUSIC", "alpha", "MORE"});
    save_screen("tessel-folder-browser");
    // The row that goes up has letters of its own at cap height: its dots
    // alone, on the baseline right over HOME, read as an accent on it.
    int ink_at_cap_height = 0;
    for (int y = 124; y <= 131; ++y)
        for (int x = 30; x < 200; ++x)
        {
            const harness::Rgb c = harness::pixel(screen, x, y);
            // Counts pixels darker than 200 that are grey or nearly so: red equals blue and green
            // is less than 8 away. (160, 165, 160) counts, (160, 170, 160) does not.
            ink_at_cap_height += c.r < 200 && c.r == c.b && c.g + 8 > c.r && c.g < c.r + 8;
        }
    EXPECT_GT(ink_at_cap_height, 20);

    // HOME opens the home folder, without its hidden ones; MUSIC the music
    // folder, where USE THIS FOLDER chooses it.
    fresh_run();
    harness::press_key(1, SDLK_DOWN);
    harness::press_key(3, SDLK_DOWN);
    harness::press_key(5, SDLK_RETURN);  // HOME
    harness::press_key(10, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_browser, 20));
    EXPECT_TRUE(shows_folder(home.string()));
    // Four fixed rows and two folders fill the six rows exactly, so there is no MORE. MUSIC is the
    // shortcut, Music the folder itself; .config and .cache are left out.
    expect_rows({"USE THIS FOLDER", ".. (UP)", "HOME", "MUSIC", "Documents", "Music"});

    fresh_run();
    for (int frame : {1, 3, 5})
        harness::press_key(frame, SDLK_DOWN);
    harness::press_key(7, SDLK_RETURN);   // MUSIC
    harness::press_key(10, SDLK_RETURN);  // USE THIS FOLDER
    ASSERT_TRUE(returns_within(run_browser, 20));
    EXPECT_TRUE(browser_result);
    // Nothing has named a music folder for this home yet, so MUSIC led to its Music folder.
    EXPECT_EQ(std::string(media_path), (home / "Music").string());

    // The desktop's own answer names another music folder.
    fs::create_directories(home / "Tunes");
    // $HOME goes into the file as written, and the reader has to replace it with the home folder
    // for the path to become home/Tunes.
    folder.write("home/.config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Tunes\"\n");
    fresh_run();
    // The run before chose Music, so the starting folder is set back to the tree.
    std::strcpy(media_path, tree.c_str());
    for (int frame : {1, 3, 5})
        harness::press_key(frame, SDLK_DOWN);
    harness::press_key(7, SDLK_RETURN);
    harness::press_key(10, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_browser, 20));
    EXPECT_TRUE(shows_folder((home / "Tunes").string()));
}

TEST_F(FolderBrowserTest, UpAndDownGoOnThroughEveryPageAndThePageKeysTurnThem)
{
    // Pages of five folders and MORE: USE THIS FOLDER, .., f00..f02 | f03..f07 | f08..f11.
    const fs::path many = folder.root() / "many";
    for (int i = 0; i < 12; ++i)
        fs::create_directories(many / ("f" + std::string(i < 10 ? "0" : "") + std::to_string(i)));
    struct Case { const char *what; std::vector<SDL_Event> events; std::string opened; };
    const SDL_Event down = harness::key_down(SDLK_DOWN), up = harness::key_down(SDLK_UP),
                    wheel_down = harness::mouse_down(SDL_BUTTON_WHEELDOWN, 40, 150),
                    wheel_up = harness::mouse_down(SDL_BUTTON_WHEELUP, 40, 150);
    // MORE counts as a stop on the way: from row 1, five steps down reach it and the sixth reaches
    // f03. Going up from the last page's MORE skips the blank row to f11. The page keys keep the
    // row number: f00 on row 3 becomes f05, and f01 on row 4 becomes f11.
    const Case cases[] = {
        {"Down past MORE to the next page's first", {down, down, down, down, down, down}, "f03"},
        {"the wheel the same way", {wheel_down, wheel_down, wheel_down, wheel_down, wheel_down, wheel_down}, "f03"},
        {"Up from the next page's first to this one's last folder",
         {down, down, down, down, down, down, up, up}, "f02"},
        {"Up from the first row: the last page's last folder", {wheel_up, wheel_up}, "f11"},
        {"PageDown keeps the row", {down, down, harness::key_down(SDLK_PAGEDOWN)}, "f05"},
        {"PageUp round to the last page", {down, down, down, harness::key_down(SDLK_PAGEUP)}, "f11"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh_run();
        std::strcpy(media_path, many.c_str());
        int frame = 1;
        for (const SDL_Event &e : c.events) {
            harness::at(frame, e);
            frame += 2;
        }
        // B opens whatever the events left the cursor on, and the folder then shown tells which
        // row that was. Six events at frames 1 to 11 put this press at 13.
        harness::press_button(frame, BUTTON_B);
        harness::press_key(frame + 5, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(run_browser, frame + 10));
        EXPECT_TRUE(shows_folder((many / c.opened).string()));
    }
    // The right button leaves, as the back keys do.
    fresh_run();
    harness::at(2, harness::mouse_down(SDL_BUTTON_RIGHT, 100, 100));
    ASSERT_TRUE(returns_within(run_browser, 10));
    EXPECT_FALSE(browser_result);
    // The browser returns in the very frame that receives the click.
    EXPECT_EQ(harness::frames(), 2);
}
