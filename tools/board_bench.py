#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""The world table's board under load, for docs/performance.md.

    python3 tools/board_bench.py [--board build/board/tessel-board] [--verifier build/tessel]
                                 [--seconds 10] [--runs 1000,100000]
    bash tests/board/with_postgresql.sh python3 tools/board_bench.py   # on a throwaway PostgreSQL

Against a tessel-board of its own on 127.0.0.1 (a free port, a fresh data
folder, stopped at the end), with Debian's wrk:

- verified submissions a second: wrk posts corpus replays, each made
  distinct by a note line, so every one is verified and stored;
- board reads a second and their latency at 64 connections
  (GET /api/boards/normal), with each number of runs stored; the stored
  runs are written straight into the database first (as the board would
  store them, with its rules), since submitting a million would take an hour.
  On PostgreSQL (TESSEL_BOARD_DATABASE, as tests/board/with_postgresql.sh
  sets it) the reads are of the runs the submissions stored.

Run from the repository's root after building (and bash tools/install-deps.sh --board).
"""
import argparse
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

SUBMIT_LUA = r"""
local replays = {}
local names = {%s}
for i, name in ipairs(names) do
  local f = io.open(name, "rb"); replays[i] = f:read("*a"); f:close()
end
local counter = 0
function setup(thread) thread:set("thread_id", counter); counter = counter + 1 end
local n = 0
request = function()
  n = n + 1
  local text = replays[(n %% #replays) + 1]
  local first = string.find(text, "\n")
  local body = string.sub(text, 1, first) .. "# bench " .. thread_id .. " " .. n .. " " .. math.random(1e9) .. "\n" ..
               string.sub(text, first + 1)
  return wrk.format("POST", "/api/runs?name=BENCH", {["Content-Type"] = "text/plain"}, body)
end
"""


def start_board(board, verifier, data, database, extra=()):
    args = [board, "--listen", "127.0.0.1:0", "--verifier", verifier, "--per-minute", "1000000",
            "--queue", "100000"] + list(extra)
    args += ["--database", database] if database else ["--data", data]
    process = subprocess.Popen(args, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    line = []
    reader = threading.Thread(target=lambda: line.append(process.stdout.readline()), daemon=True)
    reader.start()
    reader.join(60)
    match = re.search(rb"127\.0\.0\.1:(\d+)/ \(rules ([^,]+),", line[0] if line else b"")
    if not match:
        process.kill()
        sys.exit("the board did not start: %r" % line)
    return process, int(match.group(1)), match.group(2).decode()


def stop_board(process):
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(30)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def wrk(port, seconds, connections, threads, path, script=None):
    args = ["wrk", "-t%d" % threads, "-c%d" % connections, "-d%ds" % seconds, "--latency", "--timeout", "10s"]
    if script:
        args += ["-s", script]
    out = subprocess.run(args + ["http://127.0.0.1:%d%s" % (port, path)], capture_output=True, text=True,
                         timeout=seconds + 120).stdout
    rate = float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))
    p50 = re.search(r"^\s+50%\s+(\S+)", out, re.M).group(1)
    p99 = re.search(r"^\s+99%\s+(\S+)", out, re.M).group(1)
    requests = int(re.search(r"(\d+) requests in", out).group(1))
    non2xx = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    return rate, p50, p99, requests, int(non2xx.group(1)) if non2xx else 0


def cpu_seconds(pid):
    """Processor time of the board and its verifiers so far: what a request
    costs, whatever else the machine is doing."""
    ticks = 0
    pids = [pid]
    for task in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/children" % (pid, task)) as f:
            pids += [int(p) for p in f.read().split()]
    for p in pids:
        with open("/proc/%d/stat" % p) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        ticks += int(fields[11]) + int(fields[12])
    return ticks / os.sysconf("SC_CLK_TCK")


def measure(process, port, seconds, connections, path, script=None):
    before = cpu_seconds(process.pid)
    rate, p50, p99, requests, bad = wrk(port, seconds, connections, 2, path, script)
    used = cpu_seconds(process.pid) - before
    return rate, p50, p99, requests / used if used > 0 else 0.0, bad


def fill_sqlite(path, rules, count):
    """`count` runs on the normal board, as the board stores them."""
    db = sqlite3.connect(path)
    rng = random.Random(count)
    db.execute("BEGIN")
    rows = ((rules, "%064x" % (i + 1), "normal", "", "normal", "P%d" % (i % 100000), rng.randint(0, 5000),
             rng.randint(0, 100), rng.randint(100, 9000), "2026-12-18T10:00:00Z") for i in range(count))
    db.executemany("INSERT INTO runs (rules, digest, board, day, mode, name, score, collected, frames, submitted)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", rows)
    db.execute("INSERT INTO replays (id, text) SELECT id, 'stand-in' FROM runs WHERE id NOT IN "
               "(SELECT id FROM replays)")
    db.commit()
    db.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--board", default="build/board/tessel-board")
    parser.add_argument("--verifier", default="build/tessel")
    parser.add_argument("--seconds", type=int, default=10)
    parser.add_argument("--runs", default="1000,10000,100000,1000000")
    parser.add_argument("--jobs", default="2")
    args = parser.parse_args()
    board, verifier = os.path.abspath(args.board), os.path.abspath(args.verifier)
    corpus = ["tests/replays/%s.txt" % n for n in
              ("normal-every-circle", "normal-pause-resume", "extended-every-power-up", "normal-every-edge")]
    database = os.environ.get("TESSEL_BOARD_DATABASE")
    data = tempfile.mkdtemp(prefix="tessel-bench-")
    try:
        # Submissions: every one verified and committed.
        process, port, rules = start_board(board, verifier, data, database, ["--jobs", args.jobs])
        script = os.path.join(data, "submit.lua")
        with open(script, "w") as f:
            f.write(SUBMIT_LUA % ", ".join('"%s"' % os.path.join(ROOT, c) for c in corpus))
        for connections in (4, 16):
            rate, p50, p99, per_cpu, bad = measure(process, port, args.seconds, connections, "/", script)
            print("submit  mixed corpus, %2d connections: %7.1f verified/s  p50 %s  p99 %s  %6.1f per CPU-second"
                  "  (%d not 201)" % (connections, rate, p50, p99, per_cpu, bad), flush=True)
        # Only the 65-second game, the goal's measure.
        with open(script, "w") as f:
            f.write(SUBMIT_LUA % ('"%s"' % os.path.join(ROOT, corpus[0])))
        rate, p50, p99, per_cpu, bad = measure(process, port, args.seconds, 16, "/", script)
        print("submit  normal-every-circle (65 s), 16 connections: %7.1f verified/s  p50 %s  p99 %s  %6.1f per "
              "CPU-second  (%d not 201)" % (rate, p50, p99, per_cpu, bad), flush=True)
        if database:
            for path in ("/api/boards/normal", "/api/boards/normal?around=1"):
                rate, p50, p99, per_cpu, bad = measure(process, port, args.seconds, 64, path)
                print("read    the runs submitted  %-36s %8.0f/s  p50 %s  p99 %s  %7.0f per CPU-second%s" %
                      (path, rate, p50, p99, per_cpu, "  %d errors" % bad if bad else ""), flush=True)
            stop_board(process)
            return
        stop_board(process)

        # Reads, with more and more runs stored.
        for count in [int(n) for n in args.runs.split(",")]:
            shutil.rmtree(data)
            os.mkdir(data)
            process, port, rules = start_board(board, verifier, data, None, ["--jobs", "1"])
            stop_board(process)  # the tables made; filled with the board stopped
            start = time.time()
            fill_sqlite(os.path.join(data, "board.sqlite"), rules, count)
            filled = time.time() - start
            process, port, rules = start_board(board, verifier, data, None, ["--jobs", "1"])
            urllib.request.urlopen("http://127.0.0.1:%d/api/boards/normal" % port, timeout=30).read()
            for path in ("/api/boards/normal", "/api/boards/normal?around=%d" % max(1, count // 2)):
                rate, p50, p99, per_cpu, bad = measure(process, port, args.seconds, 64, path)
                print("read    %8d runs  %-36s %8.0f/s  p50 %s  p99 %s  %7.0f per CPU-second%s" %
                      (count, path, rate, p50, p99, per_cpu, "  %d errors" % bad if bad else ""), flush=True)
            stop_board(process)
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
