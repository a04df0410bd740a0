// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/folder_browser.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "core/platform.h"
#include "core/text_fit.h"
#include "music/folder_walk.h"
#include "music/library.h"
#include "music/name_order.h"
#include "screens/list_menu.h"
#include "screens/notice.h"
#include "screens/save_notice.h"

namespace {

constexpr int FIRST_Y = 100;
constexpr int ROW_SPACING = 20;
constexpr int MAX_ROWS = 6;            // rows 100..200, the standard bands
constexpr int PAGE_ENTRIES = MAX_ROWS - 1;  // a longer list gives its last row to MORE
constexpr int PATH_Y = 82;             // between the notice and the rows
constexpr int NAME_WIDTH = SCREEN_WIDTH - 30 - 5;
constexpr int PATH_WIDTH = SCREEN_WIDTH - 10;

enum EntryKind { USE_FOLDER, GO_UP, GO_TO, SUBFOLDER };

// Two dots alone sit on the baseline, right over the next row's first
// letters, and read as an accent on it ("HOME" looked like "HÖME"): words
// of cap height make the row one of its own.
constexpr const char *UP_ROW = ".. (UP)";

struct Entry {
    EntryKind kind;
    std::string name;   // a subfolder's name as the file system has it; GO_TO: the folder
    std::string shown;  // cut to the row's width once, not in every frame
};

// One visit: the folder shown, its rows, which page of them is on screen and
// the cursor on it. The listing can be long; it goes with the visit.
struct BrowserVisit {
    MenuState menu;
    std::string folder;  // absolute, without a trailing "/" except at the root
    std::string shown_folder;
    std::vector<Entry> entries;
    int page = 0;
    bool chosen = false;
    // The desktop's places, listed at the top of every folder: found once a
    // visit, "" for none.
    std::string home, music;
};
bool paged(const BrowserVisit &browser) { return static_cast<int>(browser.entries.size()) > MAX_ROWS; }
int entries_per_page(const BrowserVisit &browser) { return paged(browser) ? PAGE_ENTRIES : MAX_ROWS; }
int page_count(const BrowserVisit &browser)
{
    const int n = static_cast<int>(browser.entries.size());
    return (n + entries_per_page(browser) - 1) / entries_per_page(browser);
}
int first_on_page(const BrowserVisit &browser) { return browser.page * entries_per_page(browser); }
int entries_on_page(const BrowserVisit &browser)
{
    return std::min(entries_per_page(browser), static_cast<int>(browser.entries.size()) - first_on_page(browser));
}

std::string child_path(const BrowserVisit &browser, const std::string &name)
{
    return browser.folder == "/" ? "/" + name : browser.folder + "/" + name;
}

// Shows `folder` (absolute) from its first page. False, with nothing
// changed, when it cannot be listed.
bool open_folder(BrowserVisit &browser, const std::string &folder)
{
    std::vector<std::string> names;
    if (list_subfolders(folder.c_str(), names) != FOLDER_LISTED)
        return false;
    // Hidden folders hold a desktop's settings and caches, not music.
    names.erase(std::remove_if(names.begin(), names.end(), [](const std::string &n) { return n[0] == '.'; }),
                names.end());
    // As the scan takes them, so the list plays in the order seen here.
    std::sort(names.begin(), names.end(), name_before);
    browser.folder = folder;
    browser.shown_folder = fitted_text(folder, font_menu12, PATH_WIDTH, KEEP_END);
    browser.entries.clear();
    browser.entries.push_back({USE_FOLDER, "", "USE THIS FOLDER"});
    // The root has no folder above it: the browser never leaves it.
    if (folder != "/")
        browser.entries.push_back({GO_UP, "", UP_ROW});
    if (!browser.home.empty())
        browser.entries.push_back({GO_TO, browser.home, "HOME"});
    if (!browser.music.empty())
        browser.entries.push_back({GO_TO, browser.music, "MUSIC"});
    for (const std::string &name : names)
        browser.entries.push_back({SUBFOLDER, name, fitted_text(name, font_menu21, NAME_WIDTH, KEEP_START)});
    browser.page = 0;
    clear_notice();
    return true;
}

// A desktop's place, as an absolute folder; "" when there is none to go to.
std::string place(const std::string &folder)
{
    std::string absolute;
    if (folder.empty() || !absolute_folder(folder.c_str(), absolute) || absolute == "/")
        return "";
    return absolute;
}

// The home folder and the desktop's music folder, on a desktop; the
// handheld's card has neither.
void find_places(BrowserVisit &browser)
{
    if (on_handheld())
        return;
    browser.home = place(home_folder());
    browser.music = place(desktop_music_folder());
    // With no music folder set up, xdg-user-dir names the home folder.
    if (browser.music == browser.home)
        browser.music.clear();
}

// The music folder when it can be shown; else the folder the game started
// in; else the root, which can always be tried.
void open_start_folder(BrowserVisit &browser)
{
    for (const char *candidate : {static_cast<const char *>(media_path), static_cast<const char *>(start_dir), "/"}) {
        std::string folder;
        if (absolute_folder(candidate, folder) && open_folder(browser, folder))
            return;
    }
    browser.folder = "/";
    browser.shown_folder = "/";
    browser.entries.clear();
    browser.entries.push_back({USE_FOLDER, "", "USE THIS FOLDER"});
}

void select_entry(BrowserVisit &browser, int index)
{
    browser.page = index / entries_per_page(browser);
    browser.menu.row = index % entries_per_page(browser) + 1;
}

void use_this_folder(BrowserVisit &browser)
{
    const SaveResult saved = write_media_folder(browser.folder.c_str());
    // On a failure the browser stays open: the player may back out, or try
    // again once the card is fixed.
    notice_if_not_saved("MUSIC FOLDER", saved);
    if (!saved)
        return;
    browser.chosen = true;
    browser.menu.leave = true;
}

// One folder up, with the cursor on the folder just left.
void go_up(BrowserVisit &browser)
{
    const std::size_t slash = browser.folder.rfind('/');
    const std::string left = browser.folder.substr(slash + 1);
    if (!open_folder(browser, slash == 0 ? "/" : browser.folder.substr(0, slash))) {
        show_notice("FOLDER CANNOT BE OPENED");
        return;
    }
    for (std::size_t i = 0; i < browser.entries.size(); ++i)
        if (browser.entries[i].kind == SUBFOLDER && browser.entries[i].name == left)
            select_entry(browser, static_cast<int>(i));
}

void next_page(BrowserVisit &browser, int step)
{
    const int pages = page_count(browser);
    browser.page = (browser.page + step + pages) % pages;
    browser.menu.row = std::min(browser.menu.row, entries_on_page(browser) + (paged(browser) ? 1 : 0));
}

void open_entry(BrowserVisit &browser)
{
    MenuState &menu = browser.menu;
    const Entry &entry = browser.entries[first_on_page(browser) + menu.row - 1];
    switch (entry.kind) {
    case USE_FOLDER:
        use_this_folder(browser);
        break;
    case GO_UP:
        go_up(browser);
        break;
    case GO_TO:
        // A copy: opening a folder replaces the entries, this one too.
        if (open_folder(browser, std::string(entry.name)))
            menu.row = 1;
        else
            show_notice("FOLDER CANNOT BE OPENED");
        break;
    case SUBFOLDER:
        // A folder that went away or was locked since it was listed.
        if (open_folder(browser, child_path(browser, entry.name)))
            menu.row = 1;
        else
            show_notice("FOLDER CANNOT BE OPENED");
        break;
    }
}

// MORE stays the selected row, so pressing on turns page after page.
void turn_page(BrowserVisit &browser)
{
    next_page(browser, 1);
    browser.menu.row = entries_on_page(browser) + 1;
}

// Left and Right, PageUp and PageDown turn the pages too.
void page_keys(BrowserVisit &browser)
{
    const int step = is_down(RIGHT_KEYS | PAGE_DOWN_KEYS) ? 1 : is_down(LEFT_KEYS | PAGE_UP_KEYS) ? -1 : 0;
    if (step == 0 || !paged(browser))
        return;
    next_page(browser, step);
}

// Up and Down go on through the whole listing: Down from a page's last row
// (its MORE) to the next page's first, Up from the first row to the previous
// page's last, round from either end.
void cross_page(BrowserVisit &browser, int step)
{
    next_page(browser, step);
    browser.menu.row = step > 0 ? 1 : entries_on_page(browser) + 1;
}

void draw_folder(const BrowserVisit &browser)
{
    draw_menu_text(browser.shown_folder.c_str(), font_menu12, 0, PATH_Y, TEXT_HCENTER);
}

}  // namespace

bool run_folder_browser()
{
    BrowserVisit browser;
    find_places(browser);
    open_start_folder(browser);
    MenuState &menu = browser.menu;
    do {
        MenuRow rows[MAX_ROWS];
        int count = 0;
        for (; count < entries_on_page(browser); ++count)
            rows[count] = {browser.entries[first_on_page(browser) + count].shown.c_str(),
                           FIRST_Y + ROW_SPACING * count, STANDARD_BANDS[count + 1], nullptr, nullptr};
        // MORE keeps the last row's place on every page, where a finger
        // finds it again.
        const bool more = paged(browser);
        if (more)
            rows[count++] = {"MORE", FIRST_Y + ROW_SPACING * (MAX_ROWS - 1), STANDARD_BANDS[MAX_ROWS], nullptr,
                             nullptr};
        const ListMenu list = {rows, count, BACKGROUND_BETWEEN_GAMES, ACCEPT_KEYS, true, nullptr, nullptr, more};
        begin_list_menu_frame(list, menu);
        draw_folder(browser);
        const ListCommand command = end_list_menu_frame(list, menu);
        if (command.kind == ListCommand::ACCEPT && more && menu.row == count)
            turn_page(browser);
        else if (command.kind == ListCommand::ACCEPT)
            open_entry(browser);
        else if (command.kind == ListCommand::PAST_END)
            cross_page(browser, command.step);
        else if (command.kind == ListCommand::OTHER)
            page_keys(browser);
    } while (!menu.leave && !quit_requested);
    return browser.chosen;
}
