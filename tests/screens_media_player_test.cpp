// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The media player screen: what plays, the list to pick from, the controls,
// and the ways in (the hub, from the title menu and from a paused game),
// with the handheld's buttons, the keyboard and the pointer.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data_folders.h"
#include "core/frame_input.h"
#include "game/state.h"
#include "music/library.h"
#include "music/playback.h"
#include "music/shuffle.h"
#include "music_helpers.h"
#include "screens/media_player.h"
#include "screens/notice.h"
#include "screens/options_menu.h"
#include "screens/playlist_view.h"
#include "screens/scan_progress.h"
#include "screens/title_menu.h"
#include "scoped_env.h"
#include "screens_support.h"
#include "storage_faults.h"
#include "store/player_file.h"
#include "store/settings.h"

namespace fs = std::filesystem;

// What core/platform.h answers for the player's folders: the desktop's yes,
// unless a test gives the browser's no.
static bool folders_reachable = true;
extern "C" bool __wrap__Z24player_folders_reachablev() { return folders_reachable; }

namespace {

int control_y(int row) { return PLAYER_ROWS_Y + PLAYER_ACTION_STEP * (row - 1); }
int list_y(int slot) { return PLAYER_ROWS_Y + PLAYER_LIST_STEP * slot; }

// Presses that follow one another, ten frames apart; returns the frame
// after the last.
int presses(const std::vector<SDL_Event> &events, int from = 2)
{
    int frame = from;
    for (const SDL_Event &e : events) {
        harness::at(frame, e);
        frame += 10;
    }
    return frame;
}

class MediaPlayerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        ASSERT_TRUE(audio_open) << "the music plays through the dummy sound device";
        // The music folder loading read stays: the rescans walk it.
        player_prefs = PlayerPrefs{};
        forget_shuffle_round();
        music_test::set_playlist({music_test::game_track("tessel_theme.ogg"),
                                  music_test::game_track("square_dance.mp3"),
                                  music_test::game_track("red_alert.mp3")});
        settings.music_enabled = 1;
        play_track(0);
        notice_shown_at_start = current_notice();
    }
    void TearDown() override
    {
        storage_faults::disarm();
        audio_open = true;
        ScreenTest::TearDown();
    }

    // Runs the screen with the script already given, keeping the frame
    // presented last; true when it returned by itself.
    bool run_player(int limit)
    {
        harness::on_flip([this](int, SDL_Surface *shown) {
            SDL_FreeSurface(last);
            last = SDL_ConvertSurface(shown, shown->format, SDL_SWSURFACE);
        });
        return returns_within(run_media_player, limit);
    }
    // A fresh visit with the first track playing: the presses, then Escape.
    bool visit_with(const std::vector<SDL_Event> &script)
    {
        fresh_run();
        play_track(0);
        const int frame = presses(script);
        harness::press_key(frame + 5, SDLK_ESCAPE);
        return run_player(frame + 20);
    }
    // The same with a touch at (x, y).
    bool visit_touching(int x, int y)
    {
        fresh_run();
        play_track(0);
        harness::tap(2, x, y);
        harness::press_key(10, SDLK_ESCAPE);
        return run_player(20);
    }
    bool shows(const char *text, int x, int y, Uint8 mode = TEXT_LEFT, Uint8 shade = 160)
    {
        return last && shows_text(last, text, font_menu12, x, y, mode, shade, shade, shade);
    }
    bool shows_control(int row, const char *text) { return shows(text, PLAYER_ACTION_X, control_y(row)); }

    SDL_Surface *last = nullptr;
    const char *notice_shown_at_start = nullptr;

public:
    ~MediaPlayerTest() override { SDL_FreeSurface(last); }
};

SDL_Event key(SDLKey k) { return harness::key_down(k); }
SDL_Event button(Uint8 b) { return harness::button_down(b); }

}  // namespace

TEST_F(MediaPlayerTest, AcceptOnAListRowPlaysItWithEveryKindOfInput)
{
    struct Case { const char *way; std::vector<SDL_Event> script; int plays; };
    const Case cases[] = {
        {"keyboard", {key(SDLK_DOWN), key(SDLK_d)}, 1},
        {"keyboard, up round to the end", {key(SDLK_UP), key(SDLK_RETURN)}, 2},
        {"handheld B", {button(BUTTON_DOWN), button(BUTTON_DOWN), button(BUTTON_B)}, 2},
        {"handheld START", {button(BUTTON_DOWN), button(BUTTON_START)}, 1},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(visit_with(c.script)) << c.way;
        EXPECT_EQ(current_track, c.plays) << c.way;
        EXPECT_TRUE(music_playing()) << c.way;
    }
    // The pointer: a touch on the third row.
    ASSERT_TRUE(visit_touching(PLAYER_LIST_X + 10, list_y(2) + 5));
    EXPECT_EQ(current_track, 2) << "touch";
}

TEST_F(MediaPlayerTest, PressesThreeFramesApartAllCount)
{
    // From the first track: Down, Down and B 0.1 s apart play the third;
    // Down and B the second.
    struct Case { std::vector<SDL_Event> script; int plays; };
    const Case cases[] = {
        {{key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_RETURN)}, 2},
        {{button(BUTTON_DOWN), button(BUTTON_DOWN), button(BUTTON_B)}, 2},
        {{key(SDLK_DOWN), key(SDLK_d)}, 1},
        {{button(BUTTON_DOWN), button(BUTTON_B)}, 1},
    };
    for (const Case &c : cases) {
        fresh_run();
        play_track(0);
        int frame = 2;
        for (const SDL_Event &e : c.script) {
            harness::at(frame, e);
            frame += 3;
        }
        harness::press_key(frame + 5, SDLK_ESCAPE);
        ASSERT_TRUE(run_player(frame + 20));
        EXPECT_EQ(current_track, c.plays) << c.script.size() << " presses";
    }
}

TEST_F(MediaPlayerTest, EveryControlIsReachedByTheHandheldTheKeyboardAndThePointer)
{
    // NEXT is the third control: Left moves the cursor to the controls.
    struct Case { const char *way; std::vector<SDL_Event> script; };
    const Case cases[] = {
        {"handheld", {button(BUTTON_LEFT), button(BUTTON_DOWN), button(BUTTON_DOWN), button(BUTTON_B)}},
        {"keyboard", {key(SDLK_LEFT), key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_d)}},
        {"keyboard, up round", {key(SDLK_LEFT), key(SDLK_UP), key(SDLK_UP), key(SDLK_UP), key(SDLK_UP),
                                key(SDLK_UP), key(SDLK_x)}},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(visit_with(c.script)) << c.way;
        EXPECT_EQ(current_track, 1) << c.way;
    }
    ASSERT_TRUE(visit_touching(40, control_y(3) + 5));
    EXPECT_EQ(current_track, 1) << "touch";

    // BACK, the back keys, Escape and the window's close leave.
    const std::vector<std::vector<SDL_Event>> ways_out = {
        {button(BUTTON_X)}, {key(SDLK_s)}, {key(SDLK_ESCAPE)}, {harness::quit_event()},
        {button(BUTTON_LEFT), button(BUTTON_UP), button(BUTTON_B)},
    };
    for (const auto &script : ways_out) {
        fresh_run();
        EXPECT_TRUE(run_player(presses(script) + 5)) << int(script[0].type);
    }
    // A touch on BACK.
    fresh_run();
    harness::tap(2, 40, control_y(7) + 5);
    EXPECT_TRUE(run_player(10));
    quit_requested = 0;
}

TEST_F(MediaPlayerTest, PlayPauseKeepsTheTrackAndSaysSo)
{
    play_track(1);
    TrackDecoder *const loaded = current_music;
    const Uint32 started = track_start_ticks;
    presses({button(BUTTON_LEFT), button(BUTTON_B)});
    harness::press_key(40, SDLK_ESCAPE);
    ASSERT_TRUE(run_player(50));
    EXPECT_TRUE(music_paused());
    EXPECT_EQ(current_music, loaded);
    EXPECT_TRUE(shows("TRACK 2 OF 3, 0:25, PAUSED", 0, PLAYER_TRACK_Y, TEXT_HCENTER));
    EXPECT_TRUE(shows_control(1, "PLAY"));

    fresh_run();
    presses({button(BUTTON_LEFT), button(BUTTON_B)});
    harness::press_key(40, SDLK_ESCAPE);
    ASSERT_TRUE(run_player(50));
    EXPECT_FALSE(music_paused());
    EXPECT_TRUE(music_playing());
    EXPECT_EQ(current_music, loaded) << "resumed, not loaded again";
    EXPECT_EQ(track_start_ticks, started);
    EXPECT_TRUE(shows("TRACK 2 OF 3, 0:25", 0, PLAYER_TRACK_Y, TEXT_HCENTER));
    EXPECT_TRUE(shows_control(1, "PAUSE"));
}

TEST_F(MediaPlayerTest, ShowsWhatPlaysAsTheBannerReadsItAndMarksItsRow)
{
    play_track(1);  // tagged: "Square Dance" by "Tessel Band"
    harness::press_key(20, SDLK_ESCAPE);
    ASSERT_TRUE(run_player(30));
    EXPECT_TRUE(shows("Square Dance - Tessel Band", 0, PLAYER_NAMES_Y, TEXT_HCENTER));
    EXPECT_TRUE(shows("TRACK 2 OF 3, 0:25", 0, PLAYER_TRACK_Y, TEXT_HCENTER));
    // The list: the names the tags give, or else the file names without their
    // extension, the playing one in black.
    EXPECT_TRUE(shows("Tessel Theme - Tes", PLAYER_LIST_X, list_y(0)));
    // Cut to the list's width, it still begins with the title.
    EXPECT_TRUE(shows("Square Dance", PLAYER_LIST_X, list_y(1), TEXT_LEFT, 0));
    EXPECT_TRUE(shows("red_alert", PLAYER_LIST_X, list_y(2)));
    const char *controls[] = {"PAUSE", "PREVIOUS", "NEXT", "SHUFFLE OFF", "RESCAN", "MUSIC FOLDER", "BACK"};
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(shows_control(i + 1, controls[i])) << controls[i];
}

TEST_F(MediaPlayerTest, ShuffleSwitchesAndIsSavedInItsOwnFile)
{
    const std::string settings_before = folder.exists("tessel/settings.dat") ? folder.read("tessel/settings.dat") : "";
    presses({key(SDLK_LEFT), key(SDLK_UP), key(SDLK_UP), key(SDLK_UP), key(SDLK_UP), key(SDLK_d)});
    harness::press_key(80, SDLK_ESCAPE);
    ASSERT_TRUE(run_player(90));
    EXPECT_TRUE(player_prefs.shuffle);
    EXPECT_EQ(folder.read("tessel/player.txt"), "shuffle=1\n");
    EXPECT_TRUE(shows_control(4, "SHUFFLE ON"));
    EXPECT_EQ(folder.exists("tessel/settings.dat") ? folder.read("tessel/settings.dat") : "", settings_before);

    // A card that refuses it says so.
    fresh_run();
    storage_faults::arm(storage_faults::STEP_RENAME, storage_faults::FAIL, 1, 0, ENOSPC);
    testing::internal::CaptureStderr();
    presses({key(SDLK_LEFT), key(SDLK_UP), key(SDLK_UP), key(SDLK_UP), key(SDLK_UP), key(SDLK_d)});
    harness::press_key(80, SDLK_ESCAPE);
    ASSERT_TRUE(run_player(90));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(player_prefs.shuffle) << "switched for this run";
    EXPECT_STREQ(current_notice(), "SHUFFLE NOT SAVED: CARD FULL");
    EXPECT_EQ(folder.read("tessel/player.txt"), "shuffle=1\n");
}

TEST_F(MediaPlayerTest, WithoutMusicItSaysWhyAndOffersWhatHelps)
{
    struct Case {
        const char *name;
        bool audio, tracks;
        Uint8 music;
        const char *line;
        std::vector<const char *> controls;
        bool unplayable = false;  // a whole round of the list would not play
    };
    const Case cases[] = {
        {"nothing plays", true, true, 1, "NO PLAYABLE TRACKS", {"RESCAN", "MUSIC FOLDER", "BACK"}, true},
        {"music off", true, true, 0, "MUSIC IS SWITCHED OFF", {"MUSIC ON", "RESCAN", "MUSIC FOLDER", "BACK"}},
        {"no tracks", true, false, 1, "NO MUSIC IN THE MUSIC FOLDER", {"RESCAN", "MUSIC FOLDER", "BACK"}},
        {"no tracks, off", true, false, 0, "NO MUSIC IN THE MUSIC FOLDER", {"RESCAN", "MUSIC FOLDER", "BACK"}},
        {"no sound device", false, true, 1, "NO SOUND DEVICE: NO MUSIC", {"RESCAN", "MUSIC FOLDER", "BACK"}},
    };
    for (const Case &c : cases) {
        fresh_run();
        halt_music();
        if (!c.tracks)
            playlist_count = 0;
        settings.music_enabled = c.music;
        audio_open = c.audio;
        no_playable_tracks = c.unplayable;
        // Moving about, and picking a track: nothing can play, nothing breaks.
        if (c.audio) {
            presses({button(BUTTON_DOWN), button(BUTTON_RIGHT), button(BUTTON_LEFT), button(BUTTON_UP)});
        } else {
            // RESCAN, then MUSIC FOLDER, whose browser the first Escape leaves.
            const int opened = presses({button(BUTTON_B), button(BUTTON_DOWN), button(BUTTON_START)});
            harness::press_key(opened + 20, SDLK_ESCAPE);
        }
        harness::press_key(80, SDLK_ESCAPE);
        ASSERT_TRUE(run_player(90)) << c.name;
        audio_open = true;
        no_playable_tracks = false;
        EXPECT_TRUE(shows(c.line, 0, PLAYER_NAMES_Y, TEXT_HCENTER)) << c.name;
        for (size_t i = 0; i < c.controls.size(); ++i)
            EXPECT_TRUE(shows_control(static_cast<int>(i) + 1, c.controls[i])) << c.name << ": " << c.controls[i];
        EXPECT_FALSE(shows_control(static_cast<int>(c.controls.size()) + 1, "BACK")) << c.name;
        if (c.tracks)
            playlist_count = 3;
    }
}

TEST_F(MediaPlayerTest, MusicOnSwitchesLikeTheAudioOptions)
{
    halt_music();
    settings.music_enabled = 0;
    presses({button(BUTTON_LEFT), button(BUTTON_B)});
    harness::press_key(40, SDLK_ESCAPE);
    ASSERT_TRUE(run_player(50));
    EXPECT_EQ(settings.music_enabled, 1);
    EXPECT_TRUE(music_playing());
    EXPECT_TRUE(shows_control(1, "PAUSE")) << "the whole player is back";
}

TEST_F(MediaPlayerTest, RescanReplacesTheListAndAFailedWriteSaysSo)
{
    const fs::path library = folder.root() / "library";
    fs::create_directories(library);
    fs::copy_file(music_test::game_track("red_alert.mp3"), library / "only.mp3");
    std::snprintf(media_path, sizeof media_path, "%s", library.c_str());
    const std::vector<std::string> before = music_test::playlist_paths();

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    storage_faults::arm(storage_faults::STEP_WRITE, storage_faults::FAIL, 1, 0, ENOSPC);
    presses({key(SDLK_LEFT), key(SDLK_UP), key(SDLK_UP), key(SDLK_UP), key(SDLK_d)});
    harness::press_key(60, SDLK_ESCAPE);
    ASSERT_TRUE(run_player(70));
    EXPECT_EQ(music_test::playlist_paths(), before);
    EXPECT_STREQ(current_notice(), "PLAYLIST NOT SAVED: CARD FULL");
    EXPECT_TRUE(shows("PLAYLIST NOT SAVED: CARD FULL", 0, NOTICE_Y, TEXT_HCENTER));

    fresh_run();
    storage_faults::disarm();
    presses({key(SDLK_LEFT), key(SDLK_UP), key(SDLK_UP), key(SDLK_UP), key(SDLK_d)});
    harness::press_key(60, SDLK_ESCAPE);
    ASSERT_TRUE(run_player(70));
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(music_test::playlist_paths(), std::vector<std::string>{(library / "only.mp3").string()});
    EXPECT_EQ(current_track, 0);
    EXPECT_TRUE(music_playing());
    EXPECT_TRUE(shows("TRACK 1 OF 1, 0:25", 0, PLAYER_TRACK_Y, TEXT_HCENTER));
}

TEST_F(MediaPlayerTest, TheCursorStaysOnItsControlWhenTheControlsChange)
{
    // RESCAN of an empty folder leaves three controls (RESCAN, MUSIC
    // FOLDER, BACK): the cursor stays on RESCAN, and a second press scans
    // again instead of leaving. A folder with music then brings the whole
    // player back, the cursor still on RESCAN, now the fifth row.
    const fs::path empty = folder.root() / "empty";
    const fs::path library = folder.root() / "library";
    fs::create_directories(empty);
    fs::create_directories(library);
    fs::copy_file(music_test::game_track("red_alert.mp3"), library / "only.mp3");
    std::snprintf(media_path, sizeof media_path, "%s", empty.c_str());
    std::vector<int> rows;
    for (int row = 1; row <= 7; ++row)
        rows.push_back(control_y(row));
    watch_cursor(rows);

    testing::internal::CaptureStdout();
    const int rescanned = presses({key(SDLK_LEFT), key(SDLK_UP), key(SDLK_UP), key(SDLK_UP), key(SDLK_d)});
    harness::press_key(rescanned + 10, SDLK_d);
    each_frame = [&](int frame) {
        if (frame == rescanned + 20)
            std::snprintf(media_path, sizeof media_path, "%s", library.c_str());
    };
    harness::press_key(rescanned + 30, SDLK_d);
    harness::press_key(rescanned + 50, SDLK_ESCAPE);
    const bool returned = returns_within(run_media_player, rescanned + 60);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(returned);
    EXPECT_EQ(cursor_in_frame(rescanned - 15), 5) << "on RESCAN before";
    EXPECT_EQ(cursor_in_frame(rescanned + 5), 1) << "on RESCAN after the list emptied";
    EXPECT_EQ(cursor_in_frame(rescanned + 25), 1) << "a second press scanned again and stayed";
    EXPECT_EQ(cursor_in_frame(rescanned + 45), 5) << "on RESCAN when the whole player came back";
    EXPECT_EQ(playlist_count, 1);
}

TEST_F(MediaPlayerTest, AFolderChosenInTheBrowserIsWrittenAndScanned)
{
    const fs::path library = folder.root() / "library";
    fs::create_directories(library / "more songs");
    fs::copy_file(music_test::game_track("red_alert.mp3"), library / "top.mp3");
    fs::copy_file(music_test::game_track("tessel_theme.ogg"), library / "more songs" / "inner.ogg");
    folder.write(save_path(MEDIA_SETTINGS_FILE_NAME), "Where the music is\r\n" + library.string() + "\r\n");
    read_media_settings();

    const HomeFolder no_places("/");  // the browser lists no home or music folder
    testing::internal::CaptureStdout();
    // MUSIC FOLDER; in the browser: down past USE THIS FOLDER and "..", into
    // "more songs", and USE THIS FOLDER there.
    const int chosen = presses({button(BUTTON_LEFT), button(BUTTON_UP), button(BUTTON_UP), button(BUTTON_B),
                                button(BUTTON_DOWN), button(BUTTON_DOWN), button(BUTTON_B), button(BUTTON_B)});
    harness::press_key(chosen + 10, SDLK_ESCAPE);
    ASSERT_TRUE(run_player(chosen + 20));
    testing::internal::GetCapturedStdout();

    const std::string inner = (library / "more songs").string();
    EXPECT_STREQ(media_path, inner.c_str());
    EXPECT_EQ(folder.read(save_path(MEDIA_SETTINGS_FILE_NAME)), "Where the music is\r\n" + inner + "\r\n");
    EXPECT_EQ(music_test::playlist_paths(), std::vector<std::string>{inner + "/inner.ogg"});
    EXPECT_EQ(current_track, 0);
    EXPECT_TRUE(shows("TRACK 1 OF 1, 0:29", 0, PLAYER_TRACK_Y, TEXT_HCENTER));
}

// In a web browser the game sees none of the player's folders: MUSIC FOLDER
// says so and opens no folder browser (one Escape leaves the player), and
// the music folder stays as it was.
TEST_F(MediaPlayerTest, MusicFolderSaysItIsNotAvailableInABrowser)
{
    const std::string before = media_path;
    folders_reachable = false;
    const int chosen = presses({button(BUTTON_LEFT), button(BUTTON_UP), button(BUTTON_UP), button(BUTTON_B)});
    harness::press_key(chosen + 10, SDLK_ESCAPE);
    const bool left = run_player(chosen + 20);
    folders_reachable = true;
    ASSERT_TRUE(left);
    EXPECT_STREQ(current_notice(), "NOT AVAILABLE IN A BROWSER");
    EXPECT_EQ(media_path, before);
}

TEST_F(MediaPlayerTest, ScanProgressShowsOnceTheScanTakesLongerThanAFrame)
{
    start_scan_progress();
    const int frames = harness::frames();
    EXPECT_TRUE(show_scan_progress({3, 0, false}));
    EXPECT_EQ(harness::frames(), frames) << "a quick scan shows nothing";
    SDL_Delay(40);
    EXPECT_TRUE(show_scan_progress({7, 0, false}));
    EXPECT_EQ(harness::frames(), frames + 1);
    EXPECT_TRUE(shows_text(screen, "SCANNING: 7 TRACKS FOUND", font_menu12, 0, 110, TEXT_HCENTER));
    EXPECT_FALSE(shows_text(screen, "1 LOCKED FOLDER PASSED BY", font_menu12, 0, 126, TEXT_HCENTER));
    EXPECT_TRUE(show_scan_progress({8, 1, false}));
    EXPECT_EQ(harness::frames(), frames + 1) << "at most once a frame";
    SDL_Delay(40);
    EXPECT_TRUE(show_scan_progress({9, 1, false}));
    EXPECT_EQ(harness::frames(), frames + 2);
    EXPECT_TRUE(shows_text(screen, "1 LOCKED FOLDER PASSED BY", font_menu12, 0, 126, TEXT_HCENTER));
    EXPECT_TRUE(shows_text(screen, "ESCAPE OR X STOPS THE SCAN", font_menu12, 0, 200, TEXT_HCENTER));
    // After a key, the key that stops it.
    frame_input.device = DEVICE_KEYBOARD;
    SDL_Delay(40);
    EXPECT_TRUE(show_scan_progress({9, 1, false}));
    EXPECT_TRUE(shows_text(screen, "ESCAPE OR S STOPS THE SCAN", font_menu12, 0, 200, TEXT_HCENTER));
    frame_input.device = DEVICE_CONTROLS;
}

TEST_F(MediaPlayerTest, ALongListScrollsAndATouchOnMorePagesIt)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 30; ++i)
        paths.push_back(music_test::game_track(i % 2 ? "square_dance.mp3" : "tessel_theme.ogg"));
    music_test::set_playlist(paths);
    play_track(0);
    harness::press_key(20, SDLK_ESCAPE);
    ASSERT_TRUE(run_player(30));
    EXPECT_TRUE(shows("MORE BELOW", PLAYER_LIST_X, list_y(PLAYER_LIST_ROWS - 1)));
    EXPECT_FALSE(shows("MORE ABOVE", PLAYER_LIST_X, list_y(0)));

    // A touch on MORE BELOW pages down; a touch on the first row shown
    // under MORE ABOVE plays it.
    fresh_run();
    play_track(0);
    harness::tap(2, PLAYER_LIST_X + 10, list_y(PLAYER_LIST_ROWS - 1) + 5);
    harness::tap(12, PLAYER_LIST_X + 10, list_y(1) + 5);
    harness::press_key(22, SDLK_ESCAPE);
    ASSERT_TRUE(run_player(30));
    EXPECT_TRUE(shows("MORE ABOVE", PLAYER_LIST_X, list_y(0)));
    EXPECT_GT(current_track, 1);
    EXPECT_LT(current_track, 10);
    const int paged_to = current_track;

    // Up from the first row goes round to the last, which is then shown.
    fresh_run();
    play_track(0);
    presses({button(BUTTON_UP), button(BUTTON_B)});
    harness::press_key(40, SDLK_ESCAPE);
    ASSERT_TRUE(run_player(50));
    EXPECT_EQ(current_track, 29);
    EXPECT_TRUE(shows("Square Dance", PLAYER_LIST_X, list_y(PLAYER_LIST_ROWS - 1), TEXT_LEFT, 0));
    EXPECT_NE(paged_to, 29);
}

// A track without names has them read from its tags when its row is made:
// as the list opens or moves, before any frame draws it, and only for the
// rows it shows.
TEST_F(MediaPlayerTest, TheListReadsTagsWhenItsRowsAreMadeNotWhenDrawn)
{
    std::vector<std::string> paths(30, music_test::game_track("red_alert.mp3"));
    paths[1] = paths[29] = music_test::game_track("square_dance.mp3");
    music_test::set_playlist(paths);
    ASSERT_EQ(playlist[1].title[0], '\0');

    PlaylistView view = open_playlist_view(0);
    EXPECT_STREQ(playlist[1].title, "Square Dance");
    EXPECT_STREQ(playlist[1].artist, "Tessel Band");
    EXPECT_EQ(std::strncmp(view.rows[1].text, "Square Dance", 12), 0) << view.rows[1].text;
    EXPECT_EQ(playlist[29].title[0], '\0') << "a row not shown is not read";

    step_selection(view, -1);  // round to the last entry, which comes into view
    EXPECT_STREQ(playlist[29].title, "Square Dance");
    EXPECT_EQ(std::strncmp(view.rows[PLAYER_LIST_ROWS - 1].text, "Square Dance", 12), 0);
}

TEST_F(MediaPlayerTest, AClickWithoutAMotionActsOnWhatIsUnderIt)
{
    // The cursor starts on the playing track's row in the list; the pointer
    // rests where each click comes, with no motion before it.
    struct Case { const char *what; int x, y; int plays; bool leaves; };
    const Case cases[] = {
        {"NEXT among the controls", 40, control_y(3) + 5, 1, false},
        {"the list's third row", PLAYER_LIST_X + 10, list_y(2) + 5, 2, false},
        {"BACK", 40, control_y(7) + 5, 0, true},
        {"nothing: below the controls", 40, control_y(8) + 5, 0, false},
        {"nothing: above the rows", 200, PLAYER_ROWS_Y - 10, 0, false},
    };
    for (const Case &c : cases) {
        fresh_run();
        play_track(0);
        harness::at(3, harness::mouse_down(SDL_BUTTON_LEFT, c.x, c.y));
        harness::at(4, harness::mouse_up(SDL_BUTTON_LEFT, c.x, c.y));
        harness::press_key(10, SDLK_ESCAPE);
        ASSERT_TRUE(run_player(20)) << c.what;
        EXPECT_EQ(harness::frames() < 10, c.leaves) << c.what;
        EXPECT_EQ(current_track, c.plays) << c.what;
    }
    // The right button leaves, as the back keys do.
    fresh_run();
    harness::at(3, harness::mouse_down(SDL_BUTTON_RIGHT, 200, 200));
    ASSERT_TRUE(run_player(10));
    EXPECT_EQ(harness::frames(), 3);
}

TEST_F(MediaPlayerTest, TheWheelAndThePageKeysMoveTheCursorWhereThePointerIs)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 30; ++i)
        paths.push_back(music_test::game_track(i % 2 ? "square_dance.mp3" : "tessel_theme.ogg"));
    music_test::set_playlist(paths);
    auto wheel = [](Uint8 button, int x) { return harness::mouse_down(button, x, 150); };
    const int over_list = PLAYER_LIST_X + 10, over_controls = 40;
    struct Case { const char *what; std::vector<SDL_Event> script; int plays; };
    const Case cases[] = {
        {"down the list", {wheel(SDL_BUTTON_WHEELDOWN, over_list), wheel(SDL_BUTTON_WHEELDOWN, over_list),
                           key(SDLK_RETURN)}, 2},
        {"up the list, round to its end", {wheel(SDL_BUTTON_WHEELUP, over_list), key(SDLK_RETURN)}, 29},
        // Over the controls from PLAY: two down is NEXT.
        {"down the controls", {wheel(SDL_BUTTON_WHEELDOWN, over_controls), wheel(SDL_BUTTON_WHEELDOWN, over_controls),
                               key(SDLK_RETURN)}, 1},
        {"PageDown", {key(SDLK_PAGEDOWN), key(SDLK_RETURN)}, 9},
        {"PageDown and PageUp", {key(SDLK_PAGEDOWN), key(SDLK_PAGEDOWN), key(SDLK_PAGEUP), key(SDLK_RETURN)}, 9},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(visit_with(c.script)) << c.what;
        EXPECT_EQ(current_track, c.plays) << c.what;
    }
}

TEST_F(MediaPlayerTest, TheHubOpensItFromTheTitleMenuAndFromAPausedGame)
{
    struct Case { const char *from; Uint8 running; };
    const Case cases[] = {{"between games", 0}, {"paused game", 1}};
    for (const Case &c : cases) {
        fresh_run();
        reset_game();
        game_running = c.running;
        regen_limit = 7;
        ridadiz[3].active = c.running;
        ridadiz[3].x = 50;
        bool player_seen = false;
        int squares_in_player = 0;
        harness::on_flip([&](int, SDL_Surface *shown) {
            if (shows_text(shown, "MUSIC FOLDER", font_menu12, PLAYER_ACTION_X, control_y(6), TEXT_LEFT)) {
                player_seen = true;
                int active = 0;
                for (int i = 1; i < SQUARE_COUNT; ++i)
                    active += ridadiz[i].active;
                squares_in_player = std::max(squares_in_player, active);
            }
        });
        // MEDIA PLAYER is the hub's fourth row.
        presses({key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_d)});
        harness::press_key(200, SDLK_ESCAPE);  // the player
        harness::press_key(210, SDLK_ESCAPE);  // the hub
        ASSERT_TRUE(returns_within(run_options_menu, 230)) << c.from;
        EXPECT_TRUE(player_seen) << c.from;
        if (c.running) {
            EXPECT_EQ(regen_limit, 7) << "the game's limit stays";
            EXPECT_EQ(squares_in_player, 1) << "only the game's own square, never moved";
            EXPECT_EQ(ridadiz[3].x, 50);
        } else {
            EXPECT_GT(squares_in_player, 0) << "squares drift behind it between games";
        }
    }
    game_running = 0;

    // From the title menu: OPTIONS, then MEDIA PLAYER.
    fresh_run();
    bool player_seen = false;
    harness::on_flip([&](int, SDL_Surface *shown) {
        player_seen |= shows_text(shown, "RESCAN", font_menu12, PLAYER_ACTION_X, control_y(5), TEXT_LEFT);
    });
    presses({key(SDLK_DOWN), key(SDLK_d), key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_d)});
    harness::press_key(80, SDLK_ESCAPE);
    harness::press_key(90, SDLK_ESCAPE);
    harness::press_key(100, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_title_menu, 120));
    EXPECT_TRUE(player_seen);
}

TEST_F(MediaPlayerTest, ThePlayingTracksLengthShowsAsAClock)
{
    struct Case { int seconds; const char *line; };
    const Case cases[] = {
        {151, "TRACK 2 OF 3, 2:31"}, {3725, "TRACK 2 OF 3, 1:02:05"}, {0, "TRACK 2 OF 3, 0:00"},
        {-1, "TRACK 2 OF 3"},
    };
    for (const Case &c : cases) {
        fresh_run();
        play_track(1);
        playlist[1].seconds = c.seconds;
        harness::press_key(10, SDLK_ESCAPE);
        ASSERT_TRUE(run_player(20));
        EXPECT_TRUE(shows(c.line, 0, PLAYER_TRACK_Y, TEXT_HCENTER)) << c.seconds;
    }
}
