#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""Writes the fuzz targets' seed inputs into tests/fuzz/corpus/<target>/.

Valid files, short files and the edge cases each reader has to survive; the
fuzzer starts from these. Running it again reproduces them (reproducers of
faults found while fuzzing are added to the folders by hand and kept).
"""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fuzz", "corpus")


def write(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("latin-1")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def settings():
    write("settings", "defaults", bytes([1, 1, 1, 10, 1, 2, 3, 4, 2, 2, 0, 0]))
    write("settings", "scanned", bytes([1, 1, 1, 10, 1, 2, 3, 4, 2, 2, 1, 0]))
    write("settings", "empty", b"")
    write("settings", "one_byte", b"\x00")
    write("settings", "eleven_bytes", bytes([0, 0, 0, 5, 10, 10, 10, 10, 9, 9, 1]))
    write("settings", "too_long", bytes(range(1, 40)))
    write("settings", "out_of_range", bytes([255, 2, 7, 11, 0, 200, 255, 0, 255, 0, 7, 255]))
    write("settings", "volume_255", bytes([1, 1, 1, 255]))


def record(name, score, count):
    return name.ljust(20, b"\0")[:20] + struct.pack("<ii", score, count)


def table(records):
    return b"".join(records)


def highscores():
    default = table([record(b"QUILLMORE", 25, 1)] * 10)
    played = table([record(b"ANNA            ", 500 - 40 * i, 60 - i) for i in range(10)])
    write("highscores", "all_three", b"\x07" + played + default + default)
    write("highscores", "none", b"\x00")
    write("highscores", "normal_short", b"\x01" + played[:100])
    write("highscores", "extended_one_byte_short", b"\x02" + played[:279])
    write("highscores", "spare_too_long", b"\x04" + default + b"\xff" * 40)
    unterminated = table([record(b"X" * 20, s, ~s) for s in
                          (-2147483648, 2147483647, 0, -1, 7, 7, 7, 99, -5, 1)])
    write("highscores", "names_without_zero", b"\x03" + unterminated + played)
    odd = table([record(bytes([0xe9, 0x0a, 0x0d, 0x09, 0x7f, 0x80, 0xff]), 10 * i, i) for i in range(10)])
    write("highscores", "odd_bytes_in_names", b"\x01" + odd)


def media_settings():
    write("media_settings", "crlf", "Music folder on the next line\r\n/mnt/sd/music\r\n")
    write("media_settings", "lf_only", "Music folder\n/home/player/Music\n")
    write("media_settings", "no_final_line_end", "Music folder\r\nmusic")
    write("media_settings", "one_line", "only a comment\r\n")
    write("media_settings", "empty", "")
    write("media_settings", "path_254", "x\r\n/" + "p" * 253 + "\r\n")
    write("media_settings", "path_255", "x\r\n/" + "p" * 254 + "\r\n")
    write("media_settings", "long_first_line", "c" * 600 + "\r\n/mnt/sd\r\n")
    write("media_settings", "carriage_returns", "\r\r\n\r/a\rb\r\r\nthird\r\n")
    write("media_settings", "zero_byte", "x\n/mnt/\0sd\n")


def playlist():
    write("playlist", "written", "#EXTM3U\n/mnt/sd/music/a.mp3\n/mnt/sd/music/sub/c.ogg\n")
    write("playlist", "extinf", "#EXTM3U\r\n#EXTINF:123,The Band - A Song\r\nmusic/a.mp3\r\n"
          "#EXTINF:5,Only a title\r\nb.ogg\r\n#EXTINF:no comma - here\r\nc.mp3\r\n"
          "#EXTINF:1,  spaced  -  out  \r\nd.mp3\r\n")
    write("playlist", "extinf_without_track", "#EXTINF:1,A - B\n#EXTINF:2,C - D\n# comment\n\n")
    write("playlist", "no_final_line_end", "#EXTM3U\n/a/b.mp3")
    write("playlist", "long_lines", "#EXTINF:1,Long - Gone\n/" + "q" * 254 + ".mp3\n/" + "r" * 253 + "\nafter.ogg\n")
    write("playlist", "odd_bytes", "\0hidden.mp3\nx\ry.mp3\nab\0cd\n\r\n#\n \n\xff\xfe.ogg\n")
    write("playlist", "empty", "")
    write("playlist", "full", "#EXTM3U\n" + "".join("/m/%d.mp3\n" % i for i in range(1030)))
    write("playlist", "paths_after_here", "#EXTM3U\n#EXTINF:3,A - B\n./#music/a.mp3\n././ b.ogg\n./\tc.flac\n"
          "./plain.mp3\n./#" + "h" * 253 + "\n")


def tag(title, artist):
    t = bytearray(128)
    t[0:3] = b"TAG"
    t[3:3 + len(title)] = title[:30]
    t[33:33 + len(artist)] = artist[:30]
    return bytes(t)


def track_tags():
    audio = b"\x55" * 300
    write("track_tags", "tagged", b"\x00" + audio + tag(b"A Song", b"The Band"))
    write("track_tags", "full_title", b"\x00" + audio + tag(b"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", b"Z" * 30))
    write("track_tags", "untagged", b"\x00" + audio * 2)
    write("track_tags", "short_file", b"\x00TAG tiny")
    write("track_tags", "tagged_without_folder", b"\x01" + tag(b"Top", b"Level"))
    write("track_tags", "tagged_odd_path", b"\x02" + tag(b"\xe9t\xe9", b""))
    write("track_tags", "ogg_with_tag", b"\x03" + audio + tag(b"Ignored", b"Ignored"))
    write("track_tags", "upper_case_mp3", b"\x04" + audio + tag(b"Upper", b"Case"))
    write("track_tags", "folder_path", b"\x07")
    # The tagged fixtures (tools/make_tag_fixtures.py), each at a path of its kind.
    fixtures = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "tags")
    for fixture in sorted(os.listdir(fixtures)):
        kind = {".mp3": b"\x00", ".ogg": b"\x03", ".flac": b"\x05"}[os.path.splitext(fixture)[1]]
        with open(os.path.join(fixtures, fixture), "rb") as f:
            write("track_tags", "fixture_" + os.path.splitext(fixture)[0] + "_" + fixture.rsplit(".", 1)[1],
                  kind + f.read())
    write("track_tags", "path_ogg", b"\x20/mnt/sd/music/song.ogg")
    write("track_tags", "path_one_part", b"\x20song.ogg")
    write("track_tags", "path_slashes", b"\x20//mnt//sd//x.mp3//")
    write("track_tags", "path_dot_in_folder", b"\x20dir.mp3/no_extension")


def track_decoder():
    """Whole tracks, their checksums right, so that a changed rate or channel
    count reaches the decoder: every edge rate and channel count
    (tools/make_rate_fixtures.py), the damaged chain, and a real track of
    each kind (tools/make_tag_fixtures.py)."""
    fixtures = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures")
    chosen = [os.path.join("rates", name) for name in sorted(os.listdir(os.path.join(fixtures, "rates")))]
    chosen += [os.path.join("damaged", name) for name in sorted(os.listdir(os.path.join(fixtures, "damaged")))]
    chosen += [os.path.join("tags", name) for name in ("none.mp3", "v24_utf8.mp3", "plain.ogg", "comments.flac")]
    for path in chosen:
        with open(os.path.join(fixtures, path), "rb") as f:
            write("track_decoder", path.replace(os.sep, "_").replace(".", "_"), f.read())


def player_prefs():
    write("player_prefs", "on", "shuffle=1\n")
    write("player_prefs", "off", "shuffle=0\n")
    write("player_prefs", "crlf", "shuffle=1\r\n")
    write("player_prefs", "no_final_line_end", "shuffle=1")
    write("player_prefs", "empty", "")
    write("player_prefs", "out_of_range", "shuffle=2\nshuffle=-1\nshuffle=01\nshuffle=0001\n")
    write("player_prefs", "twice", "shuffle=1\nshuffle=0\n")
    write("player_prefs", "others", "scale=3\n=\nshuffle\nshuffle==1\n shuffle=1\nshuffle=1 \nshuffle=1\n")
    write("player_prefs", "beyond_the_limit", "#" * 250 + "\nshuffle=1\n")
    write("player_prefs", "odd_bytes", "shuffle=\x001\n\xff\xfe\r\r\nshuffle=1\r\r\n")


# The folder walk's commands (tests/fuzz/folder_walk_fuzz.cpp).
EXT = {".mp3": 0, ".ogg": 1, "": 2, ".MP3": 3, ".Ogg": 4, ".mp3.txt": 5, ".mp3 ": 6,
       ".ogg\n": 7, "\n.mp3": 8, ".": 9, "mp3": 10, ".mp3\r": 11, " .ogg": 12, ".oggg": 13,
       ".flac": 14, ".FLAC": 15}
ABSOLUTE, RELATIVE, RELATIVE_SLASHED, MISSING = 0, 1, 2, 3


def name(text):
    data = text.encode("latin-1")
    return bytes([len(data)]) + data


def folder(text):
    return b"\x00" + name(text)


UP = b"\x01"


def file(text, ext):
    return b"\x02" + name(text) + bytes([EXT[ext]])


def link(text, ext, target):
    return b"\x03" + name(text) + bytes([EXT[ext], target])


def near_limit(delta, ext, as_folder):
    return b"\x04" + bytes([delta + 3, EXT[ext], 1 if as_folder else 0])


def many(count, ext):
    return b"\x05" + bytes([count - 1, EXT[ext]])


def odd_file(text):
    return b"\x06" + name(text)


def media_folder(text, ext):
    return b"\x07" + name(text) + bytes([EXT[ext]])


def lock(enterable):
    """Locks the innermost open folder: no entering it, or (enterable) no listing."""
    return b"\x08" + bytes([1 if enterable else 0])


def folder_walk():
    simple = file("a", ".mp3") + folder("sub") + file("c", ".ogg") + UP + file("b", ".ogg")
    write("folder_walk", "simple", bytes([ABSOLUTE]) + simple)
    write("folder_walk", "simple_relative", bytes([RELATIVE]) + simple)
    write("folder_walk", "simple_after_fallback", bytes([MISSING]) + simple)
    write("folder_walk", "cases_and_extensions", bytes([RELATIVE_SLASHED]) + b"".join(
        file("x%d" % v, e) for e, v in EXT.items()) + odd_file("notes") + odd_file(".mp3"))
    # Names a file manager sorts by their numbers and without case.
    write("folder_walk", "sorted_names", bytes([ABSOLUTE]) + folder("Second") + file("b", ".ogg") + UP +
          folder("album 1") + file("10 x", ".mp3") + file("2 x", ".mp3") + file("02 x", ".MP3") + UP +
          file("B", ".mp3") + file("a", ".Ogg") + file("b", ".flac") + file("A", ".mp3"))
    write("folder_walk", "odd_names", bytes([ABSOLUTE]) + odd_file("with space.mp3") +
          odd_file("line\nbreak.mp3") + odd_file("cr\r.ogg") + odd_file("\xe9t\xe9.ogg") +
          odd_file("tab\t.mp3") + odd_file("-dash.mp3") + media_folder("folder", ".mp3") +
          file("inside", ".ogg"))
    write("folder_walk", "at_the_limit", bytes([ABSOLUTE]) + b"".join(
        near_limit(d, ".mp3", False) + near_limit(d, ".ogg", False) for d in (-2, -1, 0, 1, 2)) +
        near_limit(-3, "", True) + file("under", ".mp3"))
    write("folder_walk", "limit_relative", bytes([RELATIVE]) + near_limit(-1, "", True) +
          near_limit(0, ".mp3", False) + UP + near_limit(0, ".ogg", False))
    deep = b"".join(folder("d%d" % i) for i in range(40)) + file("deep", ".mp3")
    write("folder_walk", "deep", bytes([RELATIVE]) + deep)
    write("folder_walk", "many", bytes([ABSOLUTE]) + b"".join(
        folder("f%d" % i) + many(200, ".mp3") + UP for i in range(6)))
    links = file("track", ".mp3") + b"".join(link("l%d" % t, ".mp3", t) for t in range(8)) + \
        b"".join(link("k%d" % t, "", t) for t in range(8)) + folder("sub") + link("up", ".ogg", 2) + \
        link("root", "", 4)
    write("folder_walk", "links", bytes([ABSOLUTE]) + links)
    write("folder_walk", "links_after_fallback", bytes([MISSING]) + links)
    locked = file("a", ".mp3") + folder("closed") + file("hidden", ".mp3") + lock(False) + \
        folder("unlisted") + file("unseen", ".ogg") + lock(True) + file("after", ".ogg")
    write("folder_walk", "locked", bytes([ABSOLUTE]) + locked)
    write("folder_walk", "locked_relative", bytes([RELATIVE]) + locked + folder("again") + lock(False))
    write("folder_walk", "locked_after_fallback", bytes([MISSING]) + locked)
    write("folder_walk", "locked_when_full", bytes([RELATIVE_SLASHED]) + folder("x") + lock(False) +
          b"".join(folder("f%d" % i) + many(200, ".ogg") + UP for i in range(4)) + folder("y") + lock(False))
    # Once a false alarm of the listing check: a link in a subfolder that
    # shares its name with a file at the top of the tree.
    write("folder_walk", "namesake_link_in_subfolder", bytes.fromhex(
        "01000264c4300002643100026432000264330002643400026435000264360002643700026438000264390003643130"
        "000364313100036431320003643133000364313400034c31350003643136000364036432380003643239000364333000"
        "036433310003643332000364333300036433340003643335000364333600036433370003643338000364333902046465"
        "657000"))


def replay():
    # The shortest game of the replay corpus, whole, and cut or bent the ways
    # a card or an editor might leave it.
    source = os.path.join(os.path.dirname(ROOT), "..", "replays", "two-player-draw.txt")
    with open(source, "rb") as f:
        whole = f.read()
    lines = whole.split(b"\n")
    write("replay", "whole", whole)
    write("replay", "crlf", whole.replace(b"\n", b"\r\n"))
    write("replay", "cut_in_the_frames", b"\n".join(lines[:40]))
    write("replay", "no_end", b"\n".join(line for line in lines if not line.startswith(b"end")))
    first_line = lines[0] + b"\n"
    write("replay", "version_1", whole.replace(first_line, b"tessel replay 1\n", 1))
    write("replay", "version_3", whole.replace(first_line, b"tessel replay 3\n", 1))
    write("replay", "frame_twice", b"\n".join(lines[:30] + lines[29:]))
    write("replay", "options", whole.replace(b"\n130 m", b"\noptions 1 2 3 4 2 2 closed\n130 m", 1))
    write("replay", "header_only", b"tessel replay 1\nmode normal\nspeeds 1 2 3 4 2 2\nseed 00000001\n"
          b"carried 0 0 0 0\nend 0 score 0 collected 0 match 0 random 0000000000000000\n")
    write("replay", "empty", b"")


if __name__ == "__main__":
    settings()
    highscores()
    media_settings()
    playlist()
    track_tags()
    track_decoder()
    folder_walk()
    player_prefs()
    replay()
