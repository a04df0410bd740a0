#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""Makes the small Ogg Vorbis and FLAC tracks at the edges of the rates and
channel counts the music player plays (tests/fixtures/rates/), which the
rate test decodes (tests/music_rates_test.cpp), and a chained Ogg file whose
second link is damaged (tests/fixtures/damaged/).

    python3 tools/make_rate_fixtures.py   # from the repository root

Each is a tone on every channel (each channel its own pitch). A track at a
rate that plays (8 to 192 kHz) holds a tenth of a second of sound, rate / 10
frames; one at any other rate holds 1024 frames. FLAC files come from the
flac encoder with --lax, which takes any rate the format holds (1 Hz to
1048575 Hz). The Vorbis encoder takes no such rates: the Ogg files are
encoded at 44.1 kHz and their identification header is then given the rate
(a 32-bit field), the page's checksum computed again, so the file is whole
and only its rate is odd. Needs flac and oggenc
(`tools/install-deps.sh --fixtures`).
"""

import math
import os
import struct
import subprocess
import tempfile

OUT = os.path.join("tests", "fixtures", "rates")
DAMAGED = os.path.join("tests", "fixtures", "damaged")

EDGE_RATES = [1, 7, 21, 22, 7999, 8000, 192000, 192001, 22579200, 2147483647]
FLAC_MOST_RATE = 1048575  # the largest rate FLAC's header holds
CHANNEL_RATE = 44100


def frames_at(rate):
    return rate // 10 if 8000 <= rate <= 192000 else 1024


def raw_tone(path, frames, channels):
    samples = []
    for i in range(frames):
        for c in range(channels):
            samples.append(int(6000 * math.sin(2 * math.pi * i * (220 + 110 * c) / 44100)))
    with open(path, "wb") as f:
        f.write(struct.pack(f"<{len(samples)}h", *samples))


def run(*args):
    subprocess.run(args, check=True)


def ogg_crc(page):
    crc = 0
    for byte in page:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc


def ogg_pages(data):
    """(start, size) of each page."""
    at = 0
    while at < len(data):
        segments = data[at + 26]
        size = 27 + segments + sum(data[at + 27:at + 27 + segments])
        yield at, size
        at += size


def with_checksums(data):
    data = bytearray(data)
    for at, size in ogg_pages(data):
        data[at + 22:at + 26] = b"\0\0\0\0"
        data[at + 22:at + 26] = struct.pack("<I", ogg_crc(bytes(data[at:at + size])))
    return bytes(data)


def with_vorbis_rate(data, rate):
    """The rate of the identification header, alone on the first page."""
    data = bytearray(data)
    assert data[:4] == b"OggS"
    body = 27 + data[26]
    assert data[body:body + 7] == b"\x01vorbis"
    data[body + 12:body + 16] = struct.pack("<I", rate)
    return with_checksums(data)


def set_vorbis_rate(path, rate):
    data = with_vorbis_rate(open(path, "rb").read(), rate)
    with open(path, "wb") as f:
        f.write(data)


def damaged_chain(work):
    """A chained Ogg file whose second link's identification header says
    0 Hz, every checksum right: its first link plays, and the second ends
    the track (opened with a seek, libvorbisfile 1.3.7 refuses the file
    and leaks the list of the links' serial numbers)."""
    os.makedirs(DAMAGED, exist_ok=True)
    raw = os.path.join(work, "tone.raw")
    links = []
    for serial, channels in ((1, 2), (2, 1)):
        raw_tone(raw, 4410, channels)
        out = os.path.join(work, f"link{serial}.ogg")
        run("oggenc", "-Q", "-r", "-B", "16", "-C", str(channels), "-R", "44100", "-q", "0",
            "--serial", str(serial), "-o", out, raw)
        links.append(open(out, "rb").read())
    with open(os.path.join(DAMAGED, "chain-second-link-at-0-hz.ogg"), "wb") as f:
        f.write(links[0] + with_vorbis_rate(links[1], 0))


def ogg(work, rate, channels):
    raw = os.path.join(work, "tone.raw")
    raw_tone(raw, frames_at(rate), channels)
    out = os.path.join(OUT, f"ogg-{rate}-{channels}ch.ogg")
    run("oggenc", "-Q", "-r", "-B", "16", "-C", str(channels), "-R", str(CHANNEL_RATE), "-q", "0", "--serial", "1",
        "-o", out, raw)
    if rate != CHANNEL_RATE:
        set_vorbis_rate(out, rate)


def flac(work, rate, channels):
    raw = os.path.join(work, "tone.raw")
    raw_tone(raw, frames_at(rate), channels)
    out = os.path.join(OUT, f"flac-{rate}-{channels}ch.flac")
    run("flac", "-s", "-f", "--lax", "--no-seektable", "--force-raw-format", "--endian=little",
        "--sign=signed", f"--channels={channels}", "--bps=16", f"--sample-rate={rate}", "-o", out, raw)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in os.listdir(OUT):
        os.remove(os.path.join(OUT, name))
    with tempfile.TemporaryDirectory() as work:
        for rate in EDGE_RATES:
            ogg(work, rate, 2)
            if rate <= FLAC_MOST_RATE:
                flac(work, rate, 2)
        flac(work, FLAC_MOST_RATE, 2)
        for channels in range(1, 10):
            ogg(work, CHANNEL_RATE, channels)
        for channels in range(1, 9):
            flac(work, CHANNEL_RATE, channels)
        damaged_chain(work)


if __name__ == "__main__":
    main()
