#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""What the browser build costs, measured in headless Chromium.

    python3 tools/web_bench.py    (after bash tools/make-web.sh)

Prints the tables of docs/performance.md's "In a browser": for the title
menu, a busy extended game (the corpus replay that picks up every power-up,
played at the game's pace with --replay) and the highscore view, with the
music playing: frames per second over ten seconds, the time between frames,
the game's own work on the main thread per frame and the sound's mixing per
frame (the page's audio processing runs on the main thread too); then the
download, each file as it is and gzipped.
"""
import gzip
import os
import shutil
import statistics
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import test_web as web  # noqa: E402

# What is measured, and the frames of the window: ten seconds at 30 per
# second, past the loading screen (and, on the title menu, before the demo
# would start after twenty quiet seconds).
VIEWS = [
    ("title menu", "scene=title&seed=music&fresh&real&measure", 220, 520),
    ("extended game", "replay=extended-every-power-up&watch&seed=music&fresh&measure", 60, 360),
    ("highscore view", "scene=highscores&seed=music&fresh&real&measure", 240, 540),
]


def measure(driver, site, query, first, last):
    driver.get(site.url + "page.html?" + query)
    web.wait_for("frame %d" % last, lambda: driver.execute_script(
        "return window.tesselTimings.length;") >= last, seconds=180, step=1)
    timings = driver.execute_script("return window.tesselTimings;")[first:last]
    times = [t[0] for t in timings]
    gaps = [b - a for a, b in zip(times, times[1:])]
    busy = [t[1] for t in timings]
    mixing = [t[2] for t in timings]
    return {
        "fps": (len(times) - 1) * 1000.0 / (times[-1] - times[0]),
        "gap_median": statistics.median(gaps),
        "gap_worst": max(gaps),
        "late": sum(1 for g in gaps if g > 40.0),
        "busy_median": statistics.median(busy),
        "busy_p95": sorted(busy)[int(len(busy) * 0.95)],
        "mixing_median": statistics.median(mixing),
    }


def main():
    site = web.Site()
    profile = tempfile.mkdtemp(prefix="tessel-bench-")
    driver = None
    try:
        driver = web.start_browser(profile, sound_at_once=True)
        print("| view | frames per second | ms between frames (median / worst) | frames over 40 ms |"
              " game's work per frame, ms (median / 95th) | sound mixing per frame, ms (median) |")
        print("|---|---:|---:|---:|---:|---:|")
        for name, query, first, last in VIEWS:
            m = measure(driver, site, query, first, last)
            print("| %s | %.1f | %.1f / %.1f | %d of %d | %.2f / %.2f | %.2f |" % (
                name, m["fps"], m["gap_median"], m["gap_worst"], m["late"], last - first - 1,
                m["busy_median"], m["busy_p95"], m["mixing_median"]))
    finally:
        if driver:
            driver.quit()
        site.close()
        shutil.rmtree(profile, ignore_errors=True)
    print()
    print("| file | bytes | gzipped |")
    print("|---|---:|---:|")
    total = total_gz = code_gz = 0
    # What the page fetches: its files and icons (the licences only when the
    # player follows the link; the home screen's icons only on installing).
    names = [name for name in os.listdir(web.SITE) if os.path.isfile(os.path.join(web.SITE, name))]
    names.append("icons/tessel-32.png")
    for name in sorted(names):
        with open(os.path.join(web.SITE, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total += len(data)
        total_gz += packed
        if name in ("tessel.js", "tessel.wasm"):
            code_gz += packed
        print("| `%s` | %s | %s |" % (name, format(len(data), ","), format(packed, ",")))
    print("| all | %s | %s |" % (format(total, ","), format(total_gz, ",")))
    print()
    print("tessel.wasm + tessel.js gzipped: %s bytes" % format(code_gz, ","))


if __name__ == "__main__":
    main()
