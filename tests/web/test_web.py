#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""The browser build in a real browser: headless Chromium driven by Selenium.

    python3 tests/web/test_web.py [-v] [unittest arguments]

Needs build-web/site (bash tools/make-web.sh) and the desktop build's
build/tests/tessel_web_reference (the test command builds both). The site is
served from this machine's loopback address only.

- Scenes: the title menu, a game, the highscore view, name entry (by keys
  and by a finger's taps on the board of keys), a tap on RESUME, the end of a
  game played by touch and the media player are played in the page on a
  virtual clock from the scripts in tests/web/scenes/, and each picture must
  equal, pixel for pixel, the desktop build's picture of the same scene
  (tessel_web_reference).
- Replays: every corpus replay (tests/replays/) reaches its recorded end under
  the page's --verify-replay.
- The page as a player has it (index.html, the real clock): keys start a game
  and move the square, the game is recorded, the saves are still there after a
  reload, a click lands on the row under the pointer at the page's scale,
  full screen follows the browser, the pause menu left by Escape or a click
  on RESUME goes on with the game as it was, the keypad's Enter accepts, no
  file the site lacks is asked for, a page opened as a file says what to do,
  and QUIT leaves the page offering to play again.
- On an emulated phone: the picture fills the page upright and sideways, and
  a game is played and a name entered by touch alone.
- Offline: after a first visit the service worker serves the game with the
  server stopped, and a new build replaces the old one whole.
- The data package: packed twice, the same bytes (what the release needs to
  come out the same twice).
"""
import functools
import hashlib
import http.server
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE = os.environ.get("TESSEL_WEB_SITE", os.path.join(ROOT, "build-web", "site"))
REFERENCE = os.environ.get("TESSEL_WEB_REFERENCE",
                           os.path.join(ROOT, "build", "tests", "tessel_web_reference"))
PICTURES = os.path.join(ROOT, "build-web", "test-pictures")
SAVES = "/home/web_user/.local/share/tessel"
WIDTH, HEIGHT = 320, 240

# The saves a scene starts from: the music library already scanned, its
# three tracks named in the playlist (so neither build needs tags), the
# music folder named relative to where the game starts, which is the same
# text in both builds.
MUSIC_SAVES = {
    "settings.dat": bytes([1, 1, 1, 10, 1, 2, 3, 4, 2, 2, 1, 0]),
    "mediasettings.dat": b"Tessel's own music\r\nusr/share/games/tessel/music\r\n",
    "playlist.m3u": (
        "#EXTM3U\n"
        "#EXTINF:-1,Tessel - Red Alert\nusr/share/games/tessel/music/red_alert.mp3\n"
        "#EXTINF:-1,Tessel - Square Dance\nusr/share/games/tessel/music/square_dance.mp3\n"
        "#EXTINF:-1,Tessel - Theme\nusr/share/games/tessel/music/tessel_theme.ogg\n").encode(),
}
# ... and a normal table of zeros, which any game reaches.
ZERO_TABLE_SAVES = dict(MUSIC_SAVES, **{"scoresn.dat": bytes(280)})
SEEDS = {"music": MUSIC_SAVES, "zeros": ZERO_TABLE_SAVES}
SCENES = {"title": "music", "game": "music", "highscores": "music", "name_entry": "zeros",
          "name_entry_touch": "zeros", "media_player": "music", "resume_by_touch": "music",
          "continue_by_touch": "music"}


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript",
                             ".webmanifest": "application/manifest+json"})

    def log_message(self, *args):
        pass

    def log_request(self, code="-", size="-"):
        # What was asked for, and the answer's status.
        self.server.requests.append((self.path, int(code) if isinstance(code, int) else 0))


class Site:
    """The page, the test page, the scenes, replays and seeds, served on the
    loopback address from a folder of links (or of copies, which a test may
    change). requests lists (path, status) of everything asked for."""

    def __init__(self, copies=False):
        self.folder = tempfile.mkdtemp(prefix="tessel-web-")
        for name in os.listdir(SITE):
            if copies:
                copy = shutil.copytree if os.path.isdir(os.path.join(SITE, name)) else shutil.copy
                copy(os.path.join(SITE, name), os.path.join(self.folder, name))
            else:
                os.symlink(os.path.join(SITE, name), os.path.join(self.folder, name))
        here = os.path.dirname(os.path.abspath(__file__))
        os.symlink(os.path.join(here, "page.html"), os.path.join(self.folder, "page.html"))
        os.symlink(os.path.join(here, "scenes"), os.path.join(self.folder, "scenes"))
        os.symlink(os.path.join(ROOT, "tests", "replays"), os.path.join(self.folder, "replays"))
        for seed, files in SEEDS.items():
            seed_folder = os.path.join(self.folder, "seed", seed)
            os.makedirs(seed_folder)
            for name, data in files.items():
                with open(os.path.join(seed_folder, name), "wb") as f:
                    f.write(data)
            with open(os.path.join(seed_folder, "files.json"), "w") as f:
                json.dump(sorted(files), f)
        self.requests = []
        self.serve(0)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]

    def serve(self, port):
        """Serves again, on the port it had (a site's address includes it)."""
        handler = functools.partial(Quiet, directory=self.folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.server.requests = self.requests
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()

    def close(self):
        self.stop()
        shutil.rmtree(self.folder, ignore_errors=True)


def start_browser(profile, width=1280, height=1024, sound_at_once=False):
    options = webdriver.ChromeOptions()
    if sound_at_once:
        # As a site the player often comes back to: sound without a click.
        options.add_argument("--autoplay-policy=no-user-gesture-required")
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile, "--window-size=%d,%d" % (width, height)):
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(60)
    return driver


def wait_for(what, check, seconds=120, step=0.2):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = check()
        if value:
            return value
        time.sleep(step)
    raise AssertionError("waited %d s for %s" % (seconds, what))


def reference_picture(scene, work):
    """The desktop build's picture of the scene, as RGB565 values."""
    data = os.path.join(work, "usr", "share", "games")
    os.makedirs(data)
    os.symlink(os.path.join(ROOT, "tessel"), os.path.join(data, "tessel"))
    saves = os.path.join(work, "saves")
    os.makedirs(saves)
    for name, content in SEEDS[SCENES[scene]].items():
        with open(os.path.join(saves, name), "wb") as f:
            f.write(content)
    out = os.path.join(work, scene + ".raw")
    subprocess.run([REFERENCE, os.path.join(ROOT, "tests", "web", "scenes", scene + ".txt"), work, out],
                   check=True, timeout=300)
    with open(out, "rb") as f:
        raw = f.read()
    return list(struct.unpack("<%dH" % (WIDTH * HEIGHT), raw))


def dark(value):
    """An RGB565 value as dark as the squares' black (20, 20, 20)."""
    return ((value >> 11) & 31) << 3 < 60 and ((value >> 5) & 63) << 2 < 60 and (value & 31) << 3 < 60


def save_picture(values, path):
    """RGB565 values as a PNG a person can look at."""
    from PIL import Image
    image = Image.new("RGB", (WIDTH, HEIGHT))
    image.putdata([(((v >> 11) & 31) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3) for v in values])
    image.save(path)


class Browser(unittest.TestCase):
    """One browser, with its own fresh profile, for each test class."""

    @classmethod
    def setUpClass(cls):
        cls.site = Site()
        cls.profile = tempfile.mkdtemp(prefix="tessel-chromium-")
        cls.driver = start_browser(cls.profile)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.site.close()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def run_page(self, query):
        self.driver.get(self.site.url + "page.html?" + query)

    def value(self, name):
        return self.driver.execute_script("return window.%s;" % name)

    def output(self):
        return "\n".join(self.value("tesselOutput") or [])


class Scenes(Browser):
    """The key screens drawn as the desktop draws them."""

    def check_scene(self, scene):
        """The scene's picture in the page, equal to the desktop's."""
        work = tempfile.mkdtemp(prefix="tessel-reference-")
        try:
            expected = reference_picture(scene, work)
        finally:
            shutil.rmtree(work, ignore_errors=True)
        self.run_page("scene=%s&seed=%s&fresh" % (scene, SCENES[scene]))
        picture = wait_for("the picture of scene " + scene,
                           lambda: self.value("tesselPicture") or self.value("tesselExit") is not None)
        self.assertIsInstance(picture, list, self.output())
        differing = sum(1 for a, b in zip(picture, expected) if a != b)
        if differing:
            os.makedirs(PICTURES, exist_ok=True)
            save_picture(picture, os.path.join(PICTURES, scene + "-browser.png"))
            save_picture(expected, os.path.join(PICTURES, scene + "-desktop.png"))
        self.assertEqual(differing, 0, "%d pixels of %s differ from the desktop's (both pictures in %s)"
                         % (differing, scene, PICTURES))
        return picture

    def test_title_menu(self):
        self.check_scene("title")

    def test_game(self):
        self.check_scene("game")

    def test_highscores(self):
        self.check_scene("highscores")

    def test_name_entry(self):
        self.check_scene("name_entry")

    def test_name_entry_by_touch(self):
        # A finger's taps are the touch screen's: the board of keys shows.
        self.check_scene("name_entry_touch")

    def test_a_tap_on_resume_leaves_the_square_where_it_was(self):
        picture = self.check_scene("resume_by_touch")
        # The player's square is a frame with a pip: (153,113) is on its
        # frame and (158,118) on its pip where it starts (152,112); had it
        # moved to the tap at (40,108), its frame or pip would cover that.
        black = [dark(picture[y * WIDTH + x]) for x, y in ((153, 113), (158, 118))]
        self.assertEqual(black, [True, True], "the square at its start")
        self.assertFalse(dark(picture[108 * WIDTH + 40]), "nothing black where RESUME was tapped")

    def test_touch_words_after_a_game_ended_by_touch(self):
        # TAP TO CONTINUE, drawn as the desktop draws it after a finger's
        # tap: the bottom line's ink is that short line's, in the middle
        # (the buttons' and keys' lines reach further left).
        picture = self.check_scene("continue_by_touch")
        ink = [x for y in range(220, 234) for x in range(WIDTH) if picture[y * WIDTH + x] != 0xFFFF]
        self.assertTrue(ink, "a line at the bottom")
        self.assertGreater(min(ink), 90)

    def test_media_player(self):
        self.check_scene("media_player")


class Replays(Browser):
    """Every corpus replay reaches its recorded end in the browser build."""

    def test_corpus(self):
        folder = os.path.join(ROOT, "tests", "replays")
        names = sorted(n[:-4] for n in os.listdir(folder) if n.endswith(".txt"))
        self.assertGreater(len(names), 0)
        for name in names:
            with self.subTest(replay=name):
                with open(os.path.join(folder, name + ".txt")) as f:
                    end = [line.strip() for line in f if line.startswith("end ")][-1]
                self.run_page("replay=" + name)
                status = wait_for("the replay " + name, lambda: self.value("tesselExit") is not None)
                self.assertEqual(self.value("tesselExit"), 0, self.output())
                self.assertIn(end, self.output())


class Page(unittest.TestCase):
    """index.html on the real clock, played with real keys, clicks and taps:
    what the tests of the page share, each test in a browser of its own with
    empty storage."""

    @classmethod
    def setUpClass(cls):
        cls.site = Site()
        work = tempfile.mkdtemp(prefix="tessel-reference-")
        try:
            title = reference_picture("title", work)
        finally:
            shutil.rmtree(work, ignore_errors=True)
        # The title menu's rows as the desktop draws them: the solid pixels of
        # their text, which nothing else on that screen covers.
        area = [(x, y) for y in range(100, 225) for x in range(25, 190)]
        counts = {}
        for x, y in area:
            counts[title[y * WIDTH + x]] = counts.get(title[y * WIDTH + x], 0) + 1
        background = max(counts, key=counts.get)
        del counts[background]
        text = max(counts, key=counts.get)
        cls.title_rows = [y * WIDTH + x for x, y in area if title[y * WIDTH + x] == text]
        cls.text_colour = text

    @classmethod
    def tearDownClass(cls):
        cls.site.close()

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="tessel-chromium-")
        self.driver = start_browser(self.profile)

    def tearDown(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open_page(self):
        self.driver.get(self.site.url + "index.html")
        self.prompt = self.driver.find_element(By.ID, "prompt")
        self.canvas = self.driver.find_element(By.ID, "canvas")
        wait_for("the page to load", lambda: self.driver.execute_script(
            "return typeof FS !== 'undefined' && !!FS.root;"))

    def keys(self, *names):
        actions = ActionChains(self.driver)
        for name in names:
            actions.key_down(name).pause(0.15).key_up(name).pause(0.25)
        actions.perform()

    def exists(self, name):
        return self.driver.execute_script(
            "try { return FS.stat(arguments[0]).size; } catch (e) { return -1; }", SAVES + "/" + name)

    def showing_title(self):
        """True while the picture shows the title menu's rows."""
        frame = self.driver.execute_script(
            "var words = new Uint32Array(TesselPage.image.data.buffer), out = [];"
            "for (var i = 0; i < arguments[0].length; ++i) {"
            "  var p = words[arguments[0][i]];"
            "  out.push(((p & 0xf8) << 8) | (((p >> 8) & 0xfc) << 3) | ((p >> 19) & 0x1f)); }"
            "return out;", self.title_rows)
        return sum(1 for v in frame if v == self.text_colour) >= 0.99 * len(frame)

    def start_and_reach_title(self):
        self.open_page()
        # Where the browser wants a gesture before sound, the page asks for one.
        if self.prompt.is_displayed():
            wait_for("the start prompt", lambda: "play" in self.prompt.text)
            self.keys("q")
        self.assertFalse(self.prompt.is_displayed())
        # The first start scans and saves once loading is done; a key then
        # skips the splashes.
        wait_for("the first start's settings", lambda: self.exists("settings.dat") == 12)
        time.sleep(0.5)
        self.keys("q")
        wait_for("the title menu", self.showing_title, seconds=30)

    def canvas_width(self):
        return self.driver.execute_script("return document.getElementById('canvas').offsetWidth;")

    def window_file(self):
        return self.driver.execute_script(
            "try { return FS.readFile(arguments[0], {encoding: 'utf8'}); } catch (e) { return ''; }",
            SAVES + "/window.txt")

    def click_picture(self, x, y):
        """A click at a point of the picture, wherever the page scaled it."""
        box = self.canvas.rect
        scale = box["width"] / WIDTH
        ActionChains(self.driver).move_to_element_with_offset(
            self.canvas, int((x + 0.5) * scale - box["width"] / 2),
            int((y + 0.5) * scale - box["height"] / 2)).click().perform()

    def picture(self, points):
        """The picture's RGB565 values at the points."""
        return self.driver.execute_script(
            "var words = new Uint32Array(TesselPage.image.data.buffer);"
            "return arguments[0].map(function (p) { var v = words[p[1] * 320 + p[0]];"
            "  return ((v & 0xf8) << 8) | (((v >> 8) & 0xfc) << 3) | ((v >> 19) & 0x1f); });", points)


class PlayerPage(Page):
    """index.html on a desktop's page, played with keys and clicks."""

    def test_game_recorded_and_kept_across_a_reload(self):
        self.start_and_reach_title()
        # PLAY, NORMAL; the square goes right; Escape ends the game.
        self.keys("x", "d")
        wait_for("the game", lambda: not self.showing_title(), seconds=10)
        actions = ActionChains(self.driver)
        actions.key_down("\ue014").pause(1.0).key_up("\ue014").perform()  # right arrow
        self.keys("\ue00c")  # Escape
        wait_for("the recorded game", lambda: self.exists("replays/last.txt") > 0, seconds=30)
        replay = self.driver.execute_script(
            "return FS.readFile(arguments[0], {encoding: 'utf8'});", SAVES + "/replays/last.txt")
        self.assertIn("mode normal", replay)
        self.assertIn("key-right", replay)
        # Everything saved is back after a reload, from the browser's storage.
        self.open_page()
        self.assertEqual(self.exists("settings.dat"), 12)
        self.assertGreater(self.exists("playlist.m3u"), 0)
        self.assertEqual(self.driver.execute_script(
            "return FS.readFile(arguments[0], {encoding: 'utf8'});", SAVES + "/replays/last.txt"), replay)

    def test_scale_and_full_screen_in_the_page(self):
        self.start_and_reach_title()
        largest = self.canvas_width() // WIDTH
        self.assertGreaterEqual(largest, 3, "AUTO: the largest multiple a 1280x1024 page holds")
        # OPTIONS, GAME OPTIONS: Left from AUTO goes to the largest multiple
        # and then down to 1x; the page shows each at once and keeps it.
        self.keys("\ue015", "d")
        wait_for("the options", lambda: not self.showing_title(), seconds=10)
        self.keys("d")
        time.sleep(0.5)
        self.keys(*["\ue012"] * largest)
        wait_for("the 1x picture", lambda: self.canvas_width() == WIDTH, seconds=10)
        wait_for("the scale kept", lambda: "scale=1" in self.window_file(), seconds=10)
        # F11: the browser's full screen, where the picture is as large as
        # the screen holds, whatever the scale.
        self.keys("\ue03b")
        wait_for("full screen", lambda: self.driver.execute_script("return !!document.fullscreenElement;"))
        fits = self.driver.execute_script(
            "return Math.min(Math.floor(innerWidth / 320), Math.floor(innerHeight / 240));")
        self.assertGreater(fits, 1)
        wait_for("the full-screen picture", lambda: self.canvas_width() == fits * WIDTH, seconds=10)
        wait_for("full screen kept", lambda: "fullscreen=1" in self.window_file(), seconds=10)
        self.keys("\ue03b")
        wait_for("the page again", lambda: self.canvas_width() == WIDTH, seconds=10)
        self.assertIn("fullscreen=0", self.window_file())
        # Full screen left the browser's own way (its Escape, its control),
        # not the game's: the choice kept follows, and FULL SCREEN reads OFF.
        self.keys("\ue03b")
        wait_for("full screen again", lambda: "fullscreen=1" in self.window_file(), seconds=10)
        self.driver.execute_script("document.exitFullscreen();")
        wait_for("the browser's leaving kept", lambda: "fullscreen=0" in self.window_file(), seconds=10)
        wait_for("the page again", lambda: self.canvas_width() == WIDTH, seconds=10)
        # Full screen on, kept for the next visit, which waits for a click or
        # key to go full screen: its start prompt shows the picture at the
        # multiple kept, as the game will.
        self.keys("\ue03b")
        wait_for("full screen kept again", lambda: "fullscreen=1" in self.window_file(), seconds=10)
        self.open_page()
        wait_for("the start prompt", lambda: "play" in self.prompt.text)
        self.assertEqual((self.prompt.rect["width"], self.prompt.rect["height"]), (WIDTH, HEIGHT))
        self.start_and_reach_title()
        wait_for("full screen from the start key", lambda: self.driver.execute_script(
            "return !!document.fullscreenElement;"), seconds=10)
        self.keys("\ue03b")
        wait_for("the chosen multiple", lambda: self.canvas_width() == WIDTH, seconds=10)
        wait_for("full screen off kept", lambda: "fullscreen=0" in self.window_file(), seconds=10)

    def test_click_lands_on_the_row_under_the_pointer(self):
        self.start_and_reach_title()
        box = self.canvas.rect
        scale = box["width"] / WIDTH
        self.assertEqual(scale, int(scale), "the picture is scaled by a whole multiple")
        self.assertGreater(scale, 1, "a 1280x1024 page has room for more than 1x")
        self.assertEqual(box["height"], HEIGHT * scale)
        # CREDITS, two pixels above QUIT's band (201..220), opens the credits;
        # any key closes them.
        self.click_picture(160, 199)
        wait_for("the credits", lambda: not self.showing_title(), seconds=10)
        self.assertFalse(self.prompt.is_displayed())
        self.keys("q")
        wait_for("the title menu again", self.showing_title, seconds=10)
        # QUIT, two pixels lower: the game ends and the page offers another.
        self.click_picture(160, 201)
        wait_for("the page to offer another game", self.prompt.is_displayed, seconds=30)
        self.assertEqual(self.prompt.text, "Press any key to play again")
        self.keys("q")
        wait_for("the page to load again", lambda: self.driver.execute_script(
            "return document.getElementById('prompt').textContent !== 'Press any key to play again';"))

    def test_the_pause_menu_left_by_escape_or_a_click_on_resume(self):
        self.start_and_reach_title()
        # PLAY, NORMAL; the pause menu at once.
        self.keys("x", "d")
        wait_for("the game", lambda: not self.showing_title(), seconds=10)
        self.keys("x")
        time.sleep(0.3)
        # Escape held as a player holds it, a tenth of a second: play goes
        # on (a game that ended would be recorded).
        ActionChains(self.driver).key_down("\ue00c").pause(0.1).key_up("\ue00c").perform()
        time.sleep(1.0)
        self.assertEqual(self.exists("replays/last.txt"), -1, "the game went on")
        # Paused again, RESUME clicked: the click is no steering move, the
        # square stands at its start (152,112), not where RESUME is.
        self.keys("x")
        time.sleep(0.3)
        self.click_picture(40, 108)
        time.sleep(0.3)
        # On the square's frame and its pip (as in the scene above).
        self.assertEqual([dark(v) for v in self.picture([[153, 113], [158, 118]])], [True, True],
                         "the square where it stood")
        self.assertFalse(dark(self.picture([[40, 108]])[0]), "nothing black where RESUME was clicked")
        self.keys("\ue00c")
        wait_for("the game to end", lambda: self.exists("replays/last.txt") > 0, seconds=30)

    def test_keypad_enter_accepts_and_the_page_asks_for_nothing_missing(self):
        self.start_and_reach_title()
        self.keys("\ue007")  # the keypad's Enter (NumpadEnter)
        wait_for("PLAY opened", lambda: not self.showing_title(), seconds=10)
        missing = [path for path, status in self.site.requests if status == 404]
        self.assertEqual(missing, [])
        asked = [path for path, _ in self.site.requests]
        self.assertIn("/icons/tessel-32.png", asked)

    def test_opened_as_a_file_the_page_says_what_to_do(self):
        self.driver.get("file://" + os.path.join(os.path.realpath(SITE), "index.html"))
        prompt = self.driver.find_element(By.ID, "prompt")
        wait_for("the file message", lambda: "http.server" in prompt.text, seconds=10)


class Phone(Page):
    """index.html on a phone: 390x844 CSS pixels of three device pixels each,
    touch only, played by touch alone."""

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="tessel-chromium-")
        self.driver = start_browser(self.profile, 390, 844)
        self.emulate(390, 844)

    def emulate(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def touch(self, x, y, hold=0.05, element="canvas"):
        """A finger on a point of the picture (or the middle of the element)."""
        box = self.driver.execute_script(
            "var b = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [b.left, b.top, b.width, b.height];", element)
        if x is None:
            at = {"x": box[0] + box[2] / 2, "y": box[1] + box[3] / 2}
        else:
            at = {"x": box[0] + (x + 0.5) * box[2] / WIDTH, "y": box[1] + (y + 0.5) * box[3] / HEIGHT}
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [at]})
        time.sleep(hold)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        time.sleep(0.2)

    def filled(self):
        """The picture's share of the page's width and height."""
        return self.driver.execute_script(
            "var b = document.getElementById('canvas').getBoundingClientRect();"
            "return [b.width / document.documentElement.clientWidth, b.height / innerHeight, b.width / b.height];")

    def test_a_game_and_a_name_by_touch_alone(self):
        self.open_page()
        # Upright, the picture is as wide as the phone; the page words taps.
        width, _, shape = self.filled()
        self.assertGreaterEqual(width, 0.9)
        self.assertAlmostEqual(shape, 4 / 3, places=2)
        self.assertTrue(self.driver.find_element(By.ID, "below-touch").is_displayed())
        self.assertFalse(self.driver.find_element(By.ID, "below").is_displayed())
        # A table of zeros, which any game reaches, and full screen kept from
        # a visit before: the next visit waits for a tap, whatever the
        # browser's rules for sound, and says so in a finger's words.
        self.driver.execute_async_script(
            "var done = arguments[arguments.length - 1];"
            "FS.writeFile(arguments[0] + '/scoresn.dat', new Uint8Array(280));"
            "FS.writeFile(arguments[0] + '/window.txt', 'scale=0\\nfullscreen=1\\n');"
            "FS.syncfs(false, function () { done(); });", SAVES)
        self.open_page()
        wait_for("the start prompt", lambda: self.prompt.text == "Tap to play", seconds=30)
        self.touch(None, None, element="prompt")
        self.assertFalse(self.prompt.is_displayed())
        wait_for("the first start's settings", lambda: self.exists("settings.dat") == 12)
        time.sleep(0.5)
        self.touch(160, 120)
        wait_for("the title menu", self.showing_title, seconds=30)
        # PLAY, NORMAL.
        self.touch(60, 110)
        time.sleep(0.3)
        self.touch(60, 110)
        wait_for("the game", lambda: not self.showing_title(), seconds=10)
        # A finger held still on the square pauses (the square comes to the
        # finger's point first); a tap on QUIT ends the game.
        self.touch(158, 118, hold=1.4)
        self.touch(40, 158)
        # Name entry by touch: the board's keys J, O, then OK.
        time.sleep(1.0)
        for x, y in ((295, 95), (145, 126), (160, 219)):
            self.touch(x, y)
        time.sleep(0.5)
        table = self.driver.execute_script("return Array.from(FS.readFile(arguments[0]));", SAVES + "/scoresn.dat")
        self.assertIn(b"JO" + b" " * 14 + b"\0", bytes(table))
        # Held sideways, the picture is as tall as the phone.
        self.emulate(844, 390)
        wait_for("the picture laid out anew", lambda: self.filled()[1] >= 0.9, seconds=10)
        self.assertAlmostEqual(self.filled()[2], 4 / 3, places=2)


class Offline(unittest.TestCase):
    """The service worker: after a first visit the site plays with the server
    stopped, and a new build's files replace the old ones whole."""

    def setUp(self):
        self.site = Site(copies=True)
        self.profile = tempfile.mkdtemp(prefix="tessel-chromium-")
        self.driver = start_browser(self.profile)

    def tearDown(self):
        self.driver.quit()
        self.site.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def caches(self):
        return self.driver.execute_async_script(
            "var done = arguments[0]; caches.keys().then(done, function () { done(null); });")

    def loaded(self):
        return self.driver.execute_script("return typeof FS !== 'undefined' && !!FS.root;")

    def test_plays_offline_and_takes_a_new_build_whole(self):
        self.driver.get(self.site.url + "index.html")
        wait_for("the page to load", self.loaded)
        wait_for("the site kept", lambda: self.driver.execute_script(
            "return !!navigator.serviceWorker.controller;"), seconds=60)
        first = self.caches()
        self.assertEqual(len(first), 1)
        # No server: the page and the game come from the device.
        port = self.site.server.server_address[1]
        self.site.stop()
        self.driver.get(self.site.url)
        wait_for("the game without a network", self.loaded, seconds=60)
        self.assertEqual(self.driver.title, "Tessel")
        # A new build on the server: a worker of its own, a page that says so.
        with open(os.path.join(self.site.folder, "service-worker.js")) as f:
            worker = f.read()
        build = [line for line in worker.splitlines() if line.startswith("var BUILD")][0]
        with open(os.path.join(self.site.folder, "service-worker.js"), "w") as f:
            f.write(worker.replace(build, "var BUILD = 'a-new-build';"))
        with open(os.path.join(self.site.folder, "index.html")) as f:
            page = f.read()
        with open(os.path.join(self.site.folder, "index.html"), "w") as f:
            f.write(page.replace("<title>Tessel</title>", "<title>Tessel, new</title>"))
        self.site.serve(port)
        # The old build serves its pages until none is open; then the new one
        # takes over, and only its cache is left.
        def new_page():
            self.driver.get("about:blank")
            time.sleep(0.5)
            self.driver.get(self.site.url)
            if self.driver.title == "Tessel, new":
                return True
            # The page looks for a new build once loaded (its registration's
            # update()), which the browser gives up when the page closes
            # first: here the look is awaited, as a player's stay would.
            wait_for("the page to load", self.loaded, seconds=60)
            self.driver.execute_async_script(
                "var done = arguments[0]; navigator.serviceWorker.getRegistration()"
                ".then(function (r) { return r.update(); }).then(done, done);")
            wait_for("the new build fetched", lambda: self.driver.execute_async_script(
                "var done = arguments[0]; navigator.serviceWorker.getRegistration()"
                ".then(function (r) { done(!r.installing); }, function () { done(true); });"), seconds=60)
            return False
        wait_for("the new build", new_page, seconds=120, step=0.5)
        wait_for("the old cache gone", lambda: self.caches() is not None and len(self.caches()) == 1
                 and self.caches() != first, seconds=30)
        self.assertTrue(self.caches()[0].endswith("a-new-build"))


class DataPackage(unittest.TestCase):
    """The page's data packs to the same bytes every time (the release is
    built twice and compared; the full comparison is too long for here)."""

    def test_packed_twice_the_same_bytes_named_by_its_content(self):
        build = os.path.join(ROOT, "build-web", "build")
        packs = []
        for _ in range(2):
            out = tempfile.mkdtemp(prefix="tessel-pack-")
            self.addCleanup(shutil.rmtree, out, True)
            subprocess.run(["cmake", "-DPACKAGER=/usr/share/emscripten/tools/file_packager.py",
                            "-DDATA_ROOT=" + os.path.join(build, "data-root"),
                            "-DMOUNT=/usr/share/games/tessel", "-DOUT=" + out,
                            "-P", os.path.join(ROOT, "cmake", "pack-web-data.cmake")],
                           check=True, capture_output=True)
            packs.append({name: open(os.path.join(out, name), "rb").read()
                          for name in ("tessel.data", "tessel-data.js")})
        self.assertEqual(packs[0], packs[1])
        # The site's own is the same package, named by the same content.
        for name in ("tessel.data", "tessel-data.js"):
            with open(os.path.join(SITE, name), "rb") as f:
                self.assertEqual(f.read(), packs[0][name], name)
        digest = hashlib.sha256(packs[0]["tessel.data"]).hexdigest()
        self.assertIn(("%s-%s-%s-%s-%s" % (digest[:8], digest[8:12], digest[12:16], digest[16:20],
                                           digest[20:32])).encode(), packs[0]["tessel-data.js"])


if __name__ == "__main__":
    for needed in (os.path.join(SITE, "index.html"), REFERENCE):
        if not os.path.exists(needed):
            sys.exit("test_web.py: %s is missing: build with tools/make-web.sh and the test command" % needed)
    unittest.main()
