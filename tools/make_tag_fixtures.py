#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""Makes the small tagged tracks the tag tests read (tests/fixtures/tags/).

    python3 tools/make_tag_fixtures.py   # from the repository root

Three seconds of a tone, encoded with lame (MP3), oggenc (Ogg Vorbis) and
flac; install them with `tools/install-deps.sh --fixtures`.  The MP3s leave
lame untagged and get their ID3v2 and ID3v1 tags from the bytes written
here, so each holds exactly the tag its name says (versions 2.2, 2.3 and 2.4,
Latin-1, UTF-16 with either byte order, UTF-8, unsynchronised frames, several
values).  The Ogg and FLAC files get their Vorbis comments from the encoders.
What each file should show is in tests/music_tag_test.cpp.
"""

import os
import struct
import subprocess
import tempfile

OUT = os.path.join("tests", "fixtures", "tags")


def run(*args):
    subprocess.run(args, check=True)


def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def text(encoding, value):
    """A text frame's body: its encoding byte, then the text in it."""
    if encoding == 0:
        return b"\x00" + value.encode("latin-1")
    if encoding == 1:  # UTF-16 with a byte-order mark, little-endian here
        return b"\x01" + b"\xff\xfe" + value.encode("utf-16-le")
    if encoding == "1be":
        return b"\x01" + b"\xfe\xff" + value.encode("utf-16-be")
    if encoding == 3:
        return b"\x03" + value.encode("utf-8")
    raise ValueError(encoding)


def frame(version, frame_id, body):
    if version == 2:
        return frame_id.encode() + struct.pack(">I", len(body))[1:] + body
    size = syncsafe(len(body)) if version == 4 else struct.pack(">I", len(body))
    return frame_id.encode() + size + b"\x00\x00" + body


def unsynchronised(data):
    """Every 0xFF is followed by a 0x00, so no false frame sync can appear."""
    return data.replace(b"\xff", b"\xff\x00")


def id3v2(version, frames, unsync=False):
    data = b"".join(frames) + b"\x00" * 32  # padding
    flags = 0
    if unsync:
        data = unsynchronised(data)
        flags |= 0x80
    return b"ID3" + bytes([version, 0, flags]) + syncsafe(len(data)) + data


def id3v1(title, artist, pad=b"\x00"):
    def field(value):
        raw = value.encode("latin-1")[:30]
        return raw + pad * (30 - len(raw))
    return b"TAG" + field(title) + field(artist) + field("") + b"2024" + b"\x00" * 30 + b"\xff"


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        tone = os.path.join(work, "tone.wav")
        run("sox", "-R", "-n", "-r", "22050", "-c", "1", "-b", "16", tone, "synth", "3.0", "sine", "440", "vol", "0.3")
        plain = os.path.join(work, "plain.mp3")
        run("lame", "--quiet", "-b", "32", "--noreplaygain", tone, plain)
        audio = open(plain, "rb").read()
        assert not audio.startswith(b"ID3") and audio[-128:-125] != b"TAG", "lame tagged its output"

        mp3s = {
            "v23_latin1.mp3": id3v2(3, [frame(3, "TIT2", text(0, "Caf\u00e9 Latin")),
                                        frame(3, "TPE1", text(0, "The Band"))]) + audio,
            "v24_utf8.mp3": id3v2(4, [frame(4, "TIT2", text(3, "Sigur \u00d3s Song \u266a") + b"\x00" +
                                            "Second Value".encode()),
                                      frame(4, "TPE1", text(3, "Bj\u00f6rk"))]) + audio,
            "v23_utf16.mp3": id3v2(3, [frame(3, "TIT2", text(1, "\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac")),
                                       frame(3, "TPE1", text("1be", "\u0410\u0440\u0442\u0438\u0441\u0442"))]) + audio,
            "v22.mp3": id3v2(2, [frame(2, "TT2", text(0, "Old Frames")), frame(2, "TP1", text(0, "Two Two"))]) + audio,
            "v23_unsync.mp3": id3v2(3, [frame(3, "TIT2", text(0, "\u00ff\u00ff Sync")),
                                        frame(3, "TPE1", text(0, "\u00ffy"))], unsync=True) + audio,
            "v1_only.mp3": audio + id3v1("Spaced Out", "Padded", pad=b" "),
            "v1_full.mp3": audio + id3v1("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "Z" * 30),
            "both.mp3": id3v2(3, [frame(3, "TIT2", text(0, "New Title")), frame(3, "TPE1", text(0, "New Artist"))]) +
                        audio + id3v1("Old Title", "Old Artist"),
            "v2_title_v1_artist.mp3": id3v2(3, [frame(3, "TIT2", text(0, "Only A Title"))]) + audio +
                                      id3v1("Old Title", "Old Artist"),
            "none.mp3": audio,
        }
        for name, data in mp3s.items():
            with open(os.path.join(OUT, name), "wb") as f:
                f.write(data)

        run("oggenc", "--quiet", "-s", "1", "-q", "0", "-c", "TITLE=Ogg Title", "-c", "TITLE=Second Title",
            "-a", "Ogg Artist", "-o", os.path.join(OUT, "comments.ogg"), tone)
        # oggenc always names itself in an ENCODER comment; nothing else here.
        run("oggenc", "--quiet", "-s", "1", "-q", "0", "-o",
            os.path.join(OUT, "plain.ogg"), tone)
        run("flac", "--silent", "--force", "-T", "TITLE=Flac Title", "-T", "ARTIST=Flac Artist",
            "-o", os.path.join(OUT, "comments.flac"), tone)


if __name__ == "__main__":
    main()
