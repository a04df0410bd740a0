// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The window around the 320x240 picture: scaling, resizing, the pointer in a
// scaled window, full screen and the remembered choice.
#include <gtest/gtest.h>

#include "core/app.h"
#include "core/data_folders.h"
#include "core/input.h"
#include "core/window.h"
#include "game/pointer.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "program/window_choice.h"
#include "screens/menu_frame.h"
#include "store/window_file.h"

namespace {

using harness::Rgb;

// Holds the shared set-up for tests that need a real window surface on SDL's display. Input is
// never passed to the window directly: resize() and point() schedule an event for the coming frame
// and then run that frame, so the event travels through the program's own polling before a test
// looks at the result.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::boot_sdl();
        harness::reset();
        reset_every_floor();
    }
    void TearDown() override
    {
        // Every other test runs at 1x, where the window is the picture.
        window_choice_changed = nullptr;
        // Full screen has to be left before the resize below, because a resize is ignored while it
        // is on. The callback is already cleared at this point, so neither step is reported
        // through it; a DataFolder local to the test is gone by now.
        if (window_surface->flags & SDL_FULLSCREEN)
            toggle_fullscreen();
        resize_window(SCREEN_WIDTH, SCREEN_HEIGHT);
        harness::reset();
        reset_every_floor();
    }

    // A menu frame's presentation and poll.
    void frame() { present_menu_frame(); }

    void resize(int w, int h)
    {
        // harness::frames() + 1 is the frame that the next line presents, so the window has its
        // new size when resize() returns. A test can therefore check the window straight after the
        // call.
        harness::at(harness::frames() + 1, harness::resize_event(w, h));
        frame();
    }

    // The pointer where a motion event at window (x, y) puts it.
    void point(int x, int y)
    {
        // x and y are window coordinates, bars included. The frame delivers the motion event, and
        // read_pointer() then brings pointer_x and pointer_y up to date, which the tests read in
        // picture coordinates.
        harness::at(harness::frames() + 1, harness::mouse_motion(x, y));
        frame();
        read_pointer();
    }

    // Asks SDL anew at every call, since a change of video mode can replace the surface. A pointer
    // kept from before a resize or a full-screen toggle may no longer be the window.
    SDL_Surface *window() { return SDL_GetVideoSurface(); }
};

const Rgb BLACK{0, 0, 0};

// A picture whose corners and centre tell where each part of it went.
void draw_marked_picture()
{
    // White as the ground makes the picture differ from the black bars around it. All marks use 0
    // or 255 in each channel, the ends of the range, so the 16-bit picture gives the same colours
    // back.
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    auto box = [](int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Rect rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                      static_cast<Uint16>(h)};
        SDL_FillRect(screen, &rect, SDL_MapRGB(screen->format, r, g, b));
    };
    box(0, 0, 1, 1, 255, 0, 0);        // top-left pixel red
    box(319, 239, 1, 1, 0, 0, 255);    // bottom-right pixel blue
    box(319, 0, 1, 1, 0, 255, 0);      // top-right pixel green
    // Covers x 150 to 169 and y 110 to 129, so it holds the centre pixel 160,120 with some room
    // for rounding when the picture is scaled.
    box(150, 110, 20, 20, 0, 0, 0);    // a black square in the middle
}

// Reads whichever surface it is given, in that surface's own pixels; picture_at() below reads the
// unscaled 320x240 picture.
Rgb at(SDL_Surface *s, int x, int y) { return harness::pixel(s, x, y); }
Rgb picture_at(int x, int y) { return harness::pixel(screen, x, y); }

}  // namespace

TEST_F(WindowTest, WholeMultiplesScaleEveryPixelIntoASquareBlock)
{
    // Starts at 2 because at 1x the window itself is the picture, and the check that the two
    // surfaces differ would fail.
    for (int scale : {2, 3, 4}) {
        resize(SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale);
        ASSERT_EQ(window()->w, SCREEN_WIDTH * scale);
        ASSERT_EQ(window()->h, SCREEN_HEIGHT * scale);
        ASSERT_NE(screen, window()) << "the picture is not the window";
        EXPECT_EQ(screen->w, SCREEN_WIDTH);
        EXPECT_EQ(screen->h, SCREEN_HEIGHT);
        EXPECT_EQ(screen->format->BitsPerPixel, 16);
        draw_marked_picture();
        SDL_Surface *presented = nullptr;
        // Catches the surface handed over at the flip, so the pixels compared are those that were
        // shown. The callback refers to a local of this loop pass and is taken off again at the
        // end of the pass.
        harness::on_flip([&](int, SDL_Surface *s) { presented = s; });
        frame();
        ASSERT_EQ(presented, window());
        // Every picture pixel fills scale x scale window pixels, nothing else.
        for (int y = 0; y < SCREEN_HEIGHT; y += 7)
            for (int x = 0; x < SCREEN_WIDTH; x += 5) {
                // Samples each fifth column and seventh row and compares the first and last pixel
                // of the block. At 3x, picture pixel 5,7 fills window pixels 15,21 to 17,23. The
                // last column and row fall between the samples; the bottom-right corner is checked
                // after the loop.
                const Rgb want = picture_at(x, y);
                ASSERT_EQ(at(presented, x * scale, y * scale), want) << scale << " " << x << "," << y;
                ASSERT_EQ(at(presented, x * scale + scale - 1, y * scale + scale - 1), want)
                    << scale << " " << x << "," << y;
            }
        EXPECT_EQ(at(presented, 0, 0), (Rgb{255, 0, 0}));
        EXPECT_EQ(at(presented, window()->w - 1, window()->h - 1), (Rgb{0, 0, 255}));
        harness::on_flip(nullptr);
    }
}

TEST_F(WindowTest, OtherShapesShowTheWholePictureCentredBetweenBlackBars)
{
    struct Case { int w, h; SDL_Rect area; };
    // The area is the largest 4:3 rectangle, rounded down and centred. For 1000x500 the height
    // limits it: 500 * 320 / 240 gives 666, and (1000 - 666) / 2 puts it at x 167. For 500x1000
    // the width does: 375 high, at y 312. The spare column of 641x480 falls on the right, since 1
    // / 2 rounds to 0.
    const Case cases[] = {
        {1000, 500, {167, 0, 666, 500}},    // wide: bars left and right
        {500, 1000, {0, 312, 500, 375}},    // tall: bars above and below
        {1920, 1080, {240, 0, 1440, 1080}},
        {641, 480, {0, 0, 640, 480}},       // one column to spare
    };
    for (const Case &c : cases) {
        resize(c.w, c.h);
        ASSERT_EQ(window()->w, c.w);
        ASSERT_EQ(window()->h, c.h);
        draw_marked_picture();
        frame();
        SDL_Surface *w = window();
        const SDL_Rect &a = c.area;
        // The last column and row inside the picture, hence the - 1: for 1000x500, 167 + 666 - 1 =
        // 832.
        const int right = a.x + a.w - 1, bottom = a.y + a.h - 1;
        EXPECT_EQ(at(w, a.x, a.y), (Rgb{255, 0, 0})) << c.w << "x" << c.h;
        EXPECT_EQ(at(w, right, a.y), (Rgb{0, 255, 0})) << c.w << "x" << c.h;
        EXPECT_EQ(at(w, right, bottom), (Rgb{0, 0, 255})) << c.w << "x" << c.h;
        EXPECT_EQ(at(w, a.x + a.w / 2, a.y + a.h / 2), BLACK) << "the middle square";
        // A quarter of the way in lies clear of the middle square: in the 1000x500 window, 333,125
        // shows picture pixel 79,60, which is white.
        EXPECT_FALSE(at(w, a.x + a.w / 4, a.y + a.h / 4) == BLACK) << "white picture, not a bar";
        // The bars: black outside the area, along every side that has one.
        if (a.x > 0) {
            // Tests both bars at their outer and inner edges, for 1000x500 the columns 0, 166, 833
            // and 999. The inner ones are taken at a height where the picture beside them is
            // white, so a picture one pixel too wide would show.
            EXPECT_EQ(at(w, 0, c.h / 2), BLACK);
            EXPECT_EQ(at(w, a.x - 1, a.y + a.h / 4), BLACK);
            EXPECT_EQ(at(w, right + 1, a.y + a.h / 4), BLACK);
            EXPECT_EQ(at(w, c.w - 1, c.h / 2), BLACK);
        }
        if (a.y > 0) {
            // The same for bars above and below: in the 500x1000 window, rows 0, 311, 687 and 999.
            EXPECT_EQ(at(w, c.w / 2, 0), BLACK);
            EXPECT_EQ(at(w, a.x + a.w / 4, a.y - 1), BLACK);
            EXPECT_EQ(at(w, a.x + a.w / 4, bottom + 1), BLACK);
            EXPECT_EQ(at(w, c.w / 2, c.h - 1), BLACK);
        }
    }
}

TEST_F(WindowTest, OddSizesNeverLeaveTheProgramWithoutAPictureOrAWindow)
{
    // Covers sizes far too small, far too large and lopsided; in a window 1 pixel wide a 4:3
    // picture would be less than one pixel high. 320x240 must stay last, as the check after the
    // loop expects the window to be at 1x.
    const int sizes[][2] = {{1, 1}, {10000, 10000}, {1, 5000}, {7000, 3}, {321, 241}, {320, 240}};
    for (const auto &size : sizes) {
        resize(size[0], size[1]);
        ASSERT_NE(window(), nullptr) << size[0] << "x" << size[1];
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->w, SCREEN_WIDTH) << size[0] << "x" << size[1];
        EXPECT_EQ(screen->h, SCREEN_HEIGHT);
        EXPECT_EQ(screen->format->BitsPerPixel, 16);
        EXPECT_GE(window()->w, 1);
        EXPECT_LE(window()->w, 4096) << "a bogus size is held to a sane window";
        // Drawing and presenting go on.
        draw_marked_picture();
        frame();
        frame();
    }
    EXPECT_EQ(screen, window()) << "back at 320x240 the window is the picture again";
}

TEST_F(WindowTest, ThePictureSurvivesAResize)
{
    // Drawn once and not again, so the marks found after both resizes must have been carried over:
    // first into a picture apart from the 3x window, then back into the window that is itself the
    // picture.
    draw_marked_picture();
    resize(960, 720);
    EXPECT_EQ(picture_at(0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(picture_at(160, 120), BLACK);
    resize(320, 240);
    EXPECT_EQ(picture_at(319, 239), (Rgb{0, 0, 255}));
    EXPECT_EQ(at(window(), 0, 0), (Rgb{255, 0, 0}));
}

TEST_F(WindowTest, PointerMapsBackIntoThePictureAtEveryScale)
{
    for (int scale = 1; scale <= 5; ++scale) {
        resize(SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale);
        struct Case { int wx, wy, x, y; };
        const int r = SCREEN_WIDTH * scale - 1, b = SCREEN_HEIGHT * scale - 1;
        // The last two cases sit on either side of an edge between picture pixels. At 3x, window x
        // 480 is picture x 160 and 479 is 159, so the mapping has to round down and not to the
        // nearest.
        const Case cases[] = {
            {0, 0, 0, 0}, {r, 0, 319, 0}, {0, b, 0, 239}, {r, b, 319, 239},
            {160 * scale, 120 * scale, 160, 120}, {160 * scale - 1, 120 * scale - 1, 159, 119},
        };
        for (const Case &c : cases) {
            point(c.wx, c.wy);
            EXPECT_EQ(pointer_x, c.x) << "scale " << scale << " at " << c.wx << "," << c.wy;
            EXPECT_EQ(pointer_y, c.y) << "scale " << scale << " at " << c.wx << "," << c.wy;
        }
    }
}

TEST_F(WindowTest, PointerOnTheBarsLiesOutsideThePicture)
{
    resize(1000, 500);   // picture at x 167..832
    point(167, 0);
    EXPECT_EQ(pointer_x, 0);
    EXPECT_EQ(pointer_y, 0);
    point(832, 499);
    EXPECT_EQ(pointer_x, 319);
    EXPECT_EQ(pointer_y, 239);
    point(0, 250);
    EXPECT_LT(pointer_x, 0) << "left bar";
    point(166, 250);
    // One column off the picture is the delicate case: 166 - 167 is -1, and -1 * 320 / 666 in C++
    // whole-number division gives 0, which would count as inside. The result has to stay negative.
    EXPECT_LT(pointer_x, 0) << "the bar's last column";
    point(999, 250);
    EXPECT_GE(pointer_x, SCREEN_WIDTH) << "right bar";
    point(833, 250);
    // 833 - 167 = 666 maps to exactly 320, the first value outside the picture.
    EXPECT_GE(pointer_x, SCREEN_WIDTH) << "the right bar's first column";

    resize(500, 1000);   // picture at y 312..686
    point(250, 0);
    EXPECT_LT(pointer_y, 0) << "top bar";
    point(250, 999);
    EXPECT_GE(pointer_y, SCREEN_HEIGHT) << "bottom bar";
}

TEST_F(WindowTest, MenuRowsFollowThePointerInAScaledWindowButNotOnTheBars)
{
    const MenuRow rows[] = {
        {"ONE", 100, STANDARD_BANDS[1], nullptr, nullptr},
        {"TWO", 120, STANDARD_BANDS[2], nullptr, nullptr},
        {"THREE", 140, STANDARD_BANDS[3], nullptr, nullptr},
    };
    resize(1000, 500);   // 666x500 picture at x 167: 25/12 window pixels a picture pixel
    MenuState menu;
    // The + 1 makes up for the division rounding down. Picture row 130 gives 270, which would map
    // back to row 129; 271 maps back to 130.
    auto window_y = [](int picture_y) { return picture_y * 500 / 240 + 1; };
    point(500, window_y(130));
    follow_pointer(menu, rows, 3);
    EXPECT_EQ(menu.row, 2) << "the row under the pointer";
    // Column 900 is past the picture's last, 832. Row 2 is selected beforehand, so a pointer
    // wrongly taken as inside would show as row 3.
    point(900, window_y(150));
    follow_pointer(menu, rows, 3);
    EXPECT_EQ(menu.row, 2) << "the right bar at row three's height selects nothing";
    point(20, window_y(105));
    follow_pointer(menu, rows, 3);
    EXPECT_EQ(menu.row, 2) << "nor does the left bar at row one's height";
    // The same height as in the left bar just before, but three columns inside the picture. That
    // row 1 is now selected shows that the bar, not the height, kept the selection unchanged.
    point(170, window_y(105));
    follow_pointer(menu, rows, 3);
    EXPECT_EQ(menu.row, 1) << "just inside the picture it does";
}

TEST_F(WindowTest, FullScreenKeysToggleAndAreNoGameKeys)
{
    harness::DataFolder folder;
    // Comes after the DataFolder, so that the choices saved by the toggles below land in the
    // test's own folder, where load_window_choice() finds them.
    keep_window_choices();
    resize(640, 480);
    // F11 and Alt+Return. The second event is a plain Return press with the left Alt modifier
    // added, built by a lambda that is called on the spot.
    const SDL_Event keys[] = {
        harness::key_down(SDLK_F11),
        [] { SDL_Event e = harness::key_down(SDLK_RETURN); e.key.keysym.mod = KMOD_LALT; return e; }(),
    };
    for (const SDL_Event &key : keys) {
        clear_input_table();
        harness::at(harness::frames() + 1, key);
        frame();
        EXPECT_TRUE(window()->flags & SDL_FULLSCREEN) << key.key.keysym.sym;
        EXPECT_TRUE(window_choice.fullscreen);
        EXPECT_EQ(screen->w, SCREEN_WIDTH);
        EXPECT_EQ(input_table[key.key.keysym.sym], 0) << "not also a game key";
        EXPECT_EQ(load_window_choice().fullscreen, true) << "remembered";
        // Resizes while full screen change nothing.
        const int w = window()->w;
        // The ignored size must not be kept for later either: after the second toggle the window
        // is expected at 640x480, not 500x500.
        resize(500, 500);
        EXPECT_EQ(window()->w, w);

        harness::at(harness::frames() + 1, key);
        frame();
        EXPECT_FALSE(window()->flags & SDL_FULLSCREEN);
        EXPECT_EQ(window()->w, 640) << "back to the window before";
        EXPECT_EQ(window()->h, 480);
        EXPECT_FALSE(load_window_choice().fullscreen);
        EXPECT_EQ(input_table[key.key.keysym.sym], 0);
    }
    // Return alone is still B, and the key releases do not toggle.
    harness::at(harness::frames() + 1, harness::key_down(SDLK_RETURN));
    frame();
    // Without Alt the same key goes into the input table, so it is the modifier that makes Return
    // a window key.
    EXPECT_EQ(input_table[BUTTON_B], 1);
    harness::at(harness::frames() + 1, harness::key_up(SDLK_F11));
    frame();
    EXPECT_FALSE(window()->flags & SDL_FULLSCREEN);
}

TEST(WindowScale, ScaleOffersEveryWholeMultipleTheScreenHolds)
{
    struct Case { int w, h, scale; };
    // The smaller of w / 320 and h / 240, rounded down and held to 1 through 16. 1920x1080 gives 6
    // and 4.5, so 4; for 1280x1024 the width decides with 4. An unknown 0x0 screen still gives 1.
    const Case cases[] = {
        {1920, 1080, 4}, {3840, 2160, 9}, {2560, 1440, 6}, {1366, 768, 3}, {1280, 720, 3},
        {1280, 1024, 4}, {800, 600, 2}, {640, 480, 2}, {639, 480, 1}, {320, 240, 1}, {0, 0, 1},
        {100000, 100000, 16},
    };
    for (const Case &c : cases)
        EXPECT_EQ(screen_scale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST(WindowScale, FullScreenShowsAWholeMultipleCentred)
{
    struct Case { int w, h, scale; SDL_Rect area; };
    // The third number is the wanted scale, 0 for AUTO. 1366x768 holds 3x, 960x720, placed at
    // (1366 - 960) / 2 = 203 and (768 - 720) / 2 = 24. At 300x200 no whole multiple fits, so the
    // picture shrinks to 266x200, centred at x 17.
    const Case cases[] = {
        {1920, 1080, 0, {320, 60, 1280, 960}},    // AUTO: the largest, 4x, not 4.5x
        {1920, 1080, 2, {640, 300, 640, 480}},    // SCALE's own
        {1920, 1080, 9, {320, 60, 1280, 960}},    // no more than fits
        {1366, 768, 0, {203, 24, 960, 720}},
        {1280, 1024, 0, {0, 32, 1280, 960}},
        {640, 480, 0, {0, 0, 640, 480}},
        {300, 200, 0, {17, 0, 266, 200}},           // not even 1x: as large as fits
    };
    for (const Case &c : cases) {
        const SDL_Rect a = whole_multiple_area(c.w, c.h, c.scale);
        EXPECT_EQ(a.x, c.area.x) << c.w << "x" << c.h << " at " << c.scale;
        EXPECT_EQ(a.y, c.area.y) << c.w << "x" << c.h << " at " << c.scale;
        EXPECT_EQ(a.w, c.area.w) << c.w << "x" << c.h << " at " << c.scale;
        EXPECT_EQ(a.h, c.area.h) << c.w << "x" << c.h << " at " << c.scale;
    }
}

TEST_F(WindowTest, FullScreenDrawsSharpAndThePointerMapsIntoTheWholeMultiple)
{
    // The dummy display's size is unknown: full screen takes the window's,
    // 1000x800, which holds 3x (960x720 at 20,40) with black around it.
    resize(1000, 800);
    toggle_fullscreen();
    ASSERT_TRUE(window()->flags & SDL_FULLSCREEN);
    ASSERT_EQ(window()->w, 1000);
    draw_marked_picture();
    present_frame();
    EXPECT_EQ(at(window(), 19, 400), BLACK) << "the bar left of the picture";
    EXPECT_EQ(at(window(), 500, 39), BLACK) << "the bar above it";
    EXPECT_EQ(at(window(), 980, 400), BLACK) << "the bar right of it";
    // At 3x the top-left picture pixel fills window pixels 20 to 22 across and 40 to 42 down, and
    // the bottom-right one ends at 979,759. The loop walks the diagonal of both blocks.
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(at(window(), 20 + d, 40 + d), (Rgb{255, 0, 0})) << "the top-left pixel, three wide";
        EXPECT_EQ(at(window(), 977 + d, 757 + d), (Rgb{0, 0, 255})) << "the bottom-right pixel, three wide";
    }
    struct Case { int wx, wy, x, y; };
    // Window 22,42 is the last pixel of the first 3x3 block and 23,43 starts the next one. The
    // centre checks as (500 - 20) / 3 = 160 and (400 - 40) / 3 = 120.
    const Case cases[] = {
        {20, 40, 0, 0}, {979, 759, 319, 239}, {22, 42, 0, 0}, {23, 43, 1, 1}, {500, 400, 160, 120},
    };
    for (const Case &c : cases) {
        point(c.wx, c.wy);
        EXPECT_EQ(pointer_x, c.x) << c.wx << "," << c.wy;
        EXPECT_EQ(pointer_y, c.y) << c.wx << "," << c.wy;
    }
    // Again a single column off the picture, where -1 / 3 would round to 0 and count as inside.
    point(19, 400);
    EXPECT_LT(pointer_x, 0) << "the left bar";
    point(500, 760);
    EXPECT_GE(pointer_y, SCREEN_HEIGHT) << "the bottom bar";
}

TEST(WindowScale, LargestWholeMultipleThatLeavesRoomForPanels)
{
    struct Case { int w, h, scale; };
    // Stricter than screen_scale() where the picture would leave little space: 3x on 1280x720
    // fills the whole height, so 2 is expected here. On 800x600, 2x leaves 120 rows free and
    // stays.
    const Case cases[] = {
        {1920, 1080, 3}, {3840, 2160, 7}, {2560, 1440, 5}, {1366, 768, 2}, {1280, 720, 2},
        {1280, 1024, 3}, {800, 600, 2}, {640, 480, 1}, {320, 240, 1}, {0, 0, 1}, {100000, 100000, 16},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fitting_scale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST(WindowFile, MissingOrDamagedFilesGiveDefaults)
{
    harness::DataFolder folder;
    EXPECT_EQ(load_window_choice().scale, 0) << "no file";
    EXPECT_FALSE(load_window_choice().fullscreen);
    struct Case { std::string text; int scale; bool fullscreen; };
    // Lines may come in either order, end in CR LF or lack the last line end. A value out of range
    // falls back to its default and is not clamped: 17 gives 0, not 16. The string holding a zero
    // byte is built with its length, as it would otherwise end there.
    const Case cases[] = {
        {"scale=3\nfullscreen=1\n", 3, true},
        {"fullscreen=1\r\nscale=2\r\n", 2, true},
        {"scale=16", 16, false},
        {"scale=17\nfullscreen=2\n", 0, false},
        {"scale=-1\nfullscreen=yes\n", 0, false},
        {"scale=\nfullscreen=\n", 0, false},
        {std::string("\0\xff\x12scale=4", 9), 0, false},
        {"", 0, false},
        {std::string(300, 'x') + "\nscale=2\n", 0, false},
    };
    for (const Case &c : cases) {
        folder.write(save_path(WINDOW_FILE_NAME), c.text);
        const WindowChoice choice = load_window_choice();
        EXPECT_EQ(choice.scale, c.scale) << c.text;
        EXPECT_EQ(choice.fullscreen, c.fullscreen) << c.text;
    }
    // Checks the exact bytes written as well as the value read back, so the writer and the reader
    // cannot drift apart together.
    ASSERT_TRUE(save_window_choice(WindowChoice{5, true}));
    EXPECT_EQ(folder.read(save_path(WINDOW_FILE_NAME)), "scale=5\nfullscreen=1\n");
    EXPECT_EQ(load_window_choice().scale, 5);
}

TEST_F(WindowTest, AForcedScaleOpensThatMultiple)
{
    ASSERT_TRUE(open_window(WindowChoice{2, false}));
    EXPECT_EQ(window()->w, 640);
    EXPECT_EQ(window()->h, 480);
    EXPECT_EQ(screen->w, SCREEN_WIDTH);
    // A default choice has scale 0, AUTO. Opening it after the 640x480 window shows that the
    // earlier size does not linger.
    ASSERT_TRUE(open_window(WindowChoice{}));
    EXPECT_EQ(window()->w, SCREEN_WIDTH) << "the dummy display's size is unknown: 1x";
    EXPECT_EQ(screen, window());
}

TEST(WindowPlaceTest, AResizedWindowKeepsItsCentreAndStaysOnTheDesktop)
{
    // A 3x window with a one-pixel border and a 24-pixel title bar.
    const WindowPlace at_3x{700, 250, 962, 745, 960, 720};
    struct Case { const char *what; WindowPlace before; int w, h, desktop_w, desktop_h, x, y; };
    // A place holds the frame's position and size, then the size inside it: 962x745 around 960x720
    // is a border of 1 on three sides and a title bar of 24. Shrinking to 640x480 makes the frame
    // 642x505, so x moves by (962 - 642) / 2 = 160 to 860 and y by 120 to 370.
    const Case cases[] = {
        {"shrinks about its centre", at_3x, 640, 480, 1920, 1080, 860, 370},
        {"to 1x", at_3x, 320, 240, 1920, 1080, 1020, 490},
        {"grows about its centre", {860, 370, 642, 505, 640, 480}, 960, 720, 1920, 1080, 700, 250},
        {"held off the right and top edges", {1500, 100, 322, 265, 320, 240}, 960, 720, 1920, 1080, 958, 0},
        {"held off the left and bottom edges", {10, 900, 322, 265, 320, 240}, 960, 720, 1920, 1080, 0, 335},
        {"an unknown desktop holds only the top-left", {1500, 100, 322, 265, 320, 240}, 960, 720, 0, 0, 1180, 0},
        {"larger than the desktop: its title bar stays on it", at_3x, 1920, 1080, 1280, 1024, 0, 0},
        {"the same size stays put", at_3x, 960, 720, 1920, 1080, 700, 250},
    };
    for (const Case &c : cases) {
        // Where the frame is larger than the desktop, the top-left limit wins over the
        // bottom-right one: otherwise 1280 - 1922 would put x far off to the left.
        const FramePosition to = recentred_frame(c.before, c.w, c.h, c.desktop_w, c.desktop_h);
        EXPECT_EQ(to.x, c.x) << c.what;
        EXPECT_EQ(to.y, c.y) << c.what;
    }
}

TEST(WindowPlaceTest, LeavingAFullScreenStartCentresTheWindow)
{
    // A window that started in full screen has no place to go back to: it
    // goes to the desktop's middle, its decorations as the window manager
    // has them (none yet, or a one-pixel border and a 24-pixel title bar).
    struct Case { const char *what; WindowPlace now; int w, h, desktop_w, desktop_h, x, y; };
    // Decorations are the difference between the outer and inner sizes, none in the first case.
    // With them, 960x720 becomes 962x745, and (1920 - 962) / 2 = 479 and (1080 - 745) / 2 = 167
    // follow. The third case would give y -128 and is held at 0.
    const Case cases[] = {
        {"still the full screen's size, no frame", {0, 0, 1920, 1080, 1920, 1080}, 960, 720, 1920, 1080, 480, 180},
        {"already framed at its size", {1, 20, 962, 745, 960, 720}, 960, 720, 1920, 1080, 479, 167},
        {"larger than the desktop: its corner stays on it", {0, 0, 1280, 1024, 1280, 1024}, 1280, 1280, 1280, 1024,
         0, 0},
    };
    for (const Case &c : cases) {
        const FramePosition to = centred_frame(c.now, c.w, c.h, c.desktop_w, c.desktop_h);
        EXPECT_EQ(to.x, c.x) << c.what;
        EXPECT_EQ(to.y, c.y) << c.what;
    }
}

TEST(WindowScale, AChosenScaleNeverOpensLargerThanTheDesktop)
{
    struct Case { int scale, w, h, opens; };
    // Order matters at the limits. 17 becomes AUTO although the desktop would hold 4x, so the
    // range counts before the cap. An unknown desktop leaves 5 alone, whereas capping with
    // screen_scale(0, 0) would make it 1.
    const Case cases[] = {
        {9, 1280, 1024, 4},   // the largest the screen holds
        {16, 1920, 1080, 4},
        {4, 1920, 1080, 4},
        {3, 1920, 1080, 3},
        {2, 1920, 1080, 2},   // smaller ones as chosen
        {1, 640, 480, 1},
        {4, 640, 480, 2},     // 2x fills the screen
        {4, 639, 480, 1},     // nothing but 1x fits
        {0, 1920, 1080, 0},   // AUTO stays AUTO
        {5, 0, 0, 5},         // an unknown desktop holds nothing back
        {17, 1920, 1080, 0},  // out of range: AUTO
        {-1, 1920, 1080, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(opening_scale(c.scale, c.w, c.h), c.opens) << c.scale << " on " << c.w << "x" << c.h;
}
