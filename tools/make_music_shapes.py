#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""Makes one short track of every shape the music player must play safely:
MP3 (MPEG-1, 2 and 2.5 layer III at each of their rates, mono and stereo,
CBR and VBR, with ID3v2, ID3v1 and APE tags), Ogg Vorbis and FLAC at the same
rates. The matrix test plays them all under valgrind (tests/music_shapes.py).

    python3 tools/make_music_shapes.py FOLDER
    python3 tools/make_music_shapes.py --bench FOLDER
    python3 tools/make_music_shapes.py --players FOLDER

Each is SECONDS of a tone (another on the right channel), made with sox and
encoded with lame, oggenc and flac: `tools/install-deps.sh --fixtures`.
A folder that already holds the set is left as it is.

--bench makes the two tracks the bench decodes (tools/bench.sh): twenty
seconds of sweeping tones over stereo noise, dense enough that the encoders
spend what they do on music, as a 44.1 kHz 192 kbit/s stereo MP3 and a
44.1 kHz Ogg Vorbis of about 128 kbit/s. --players makes a folder of music
as players have it, for the end-to-end test.
"""
import os
import struct
import subprocess
import sys
import tempfile

SECONDS = 1.5
RATES = [8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000]


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)


def tone(path, rate, channels, bits=16):
    tones = ["sine", "440"] if channels == 1 else ["sine", "440", "sine", "660"]
    run("sox", "-n", "-r", str(rate), "-c", str(channels), "-b", str(bits), path,
        "synth", str(SECONDS), *tones, "gain", "-6")


def ape_tag(title):
    """An APEv2 tag (header, one item, footer), as taggers append it."""
    value = title.encode()
    item = struct.pack("<II", len(value), 0) + b"Title\0" + value
    size = len(item) + 32

    def frame(flags):
        return b"APETAGEX" + struct.pack("<IIII", 2000, size, 1, flags) + b"\0" * 8
    return frame(0xA0000000) + item + frame(0x80000000)


def mp3s(out, work):
    """name -> (rate, channels, lame's options)."""
    shapes = {}
    for rate in RATES:
        mpeg = "mpeg1" if rate >= 32000 else "mpeg2" if rate >= 16000 else "mpeg2.5"
        bitrate = {"mpeg1": "128", "mpeg2": "64", "mpeg2.5": "32"}[mpeg]
        for channels in (1, 2):
            kind = "mono" if channels == 1 else "stereo"
            shapes[f"{mpeg}-{rate}-{kind}-cbr"] = (rate, channels, ["-b", bitrate])
    shapes["mpeg1-44100-stereo-cbr192"] = (44100, 2, ["-b", "192"])
    for rate, channels in ((44100, 2), (48000, 1), (22050, 2), (8000, 1)):
        mpeg = "mpeg1" if rate >= 32000 else "mpeg2" if rate >= 16000 else "mpeg2.5"
        shapes[f"{mpeg}-{rate}-{'mono' if channels == 1 else 'stereo'}-vbr"] = (rate, channels, ["-V", "4"])
    tags = {
        "id3v2": ["--tt", "Shape", "--ta", "Tessel", "--id3v2-only"],
        "id3v1": ["--tt", "Shape", "--ta", "Tessel", "--id3v1-only"],
        "id3v2+v1": ["--tt", "Shape", "--ta", "Tessel", "--add-id3v2"],
    }
    for tag, options in tags.items():
        shapes[f"mpeg1-44100-stereo-{tag}"] = (44100, 2, ["-b", "192"] + options)
    shapes["mpeg1-48000-stereo-ape"] = (48000, 2, ["-b", "192"])
    for name, (rate, channels, options) in shapes.items():
        wav = os.path.join(work, f"{rate}-{channels}.wav")
        if not os.path.exists(wav):
            tone(wav, rate, channels)
        path = os.path.join(out, f"mp3-{name}.mp3")
        run("lame", "--quiet", "--resample", str(rate / 1000), *options, wav, path)
        if name.endswith("-ape"):
            with open(path, "ab") as f:
                f.write(ape_tag("Shape"))


def oggs_and_flacs(out, work):
    for rate in RATES:
        for channels in (1, 2):
            wav = os.path.join(work, f"{rate}-{channels}.wav")
            if not os.path.exists(wav):
                tone(wav, rate, channels)
            kind = "mono" if channels == 1 else "stereo"
            run("oggenc", "-Q", "-q", "3", "-o", os.path.join(out, f"ogg-{rate}-{kind}.ogg"), wav)
            run("flac", "-s", "-f", "-o", os.path.join(out, f"flac-{rate}-{kind}.flac"), wav)
    wav = os.path.join(work, "44100-2-24.wav")
    tone(wav, 44100, 2, bits=24)
    run("flac", "-s", "-f", "-o", os.path.join(out, "flac-44100-stereo-24bit.flac"), wav)


def bench_tracks(out):
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        tones, noise, mixed = (os.path.join(work, n) for n in ("tones.wav", "noise.wav", "mixed.wav"))
        run("sox", "-n", "-r", "44100", "-c", "2", "-b", "16", tones, "synth", "20",
            "sine", "110-1760", "sine", "165-2640", "tremolo", "3", "40", "gain", "-9")
        run("sox", "-n", "-r", "44100", "-c", "2", "-b", "16", noise, "synth", "20",
            "pinknoise", "pinknoise", "gain", "-18")
        run("sox", "-m", tones, noise, mixed)
        run("lame", "--quiet", "-b", "192", mixed, os.path.join(out, "music-44100-192k.mp3"))
        run("oggenc", "-Q", "-q", "4", "-o", os.path.join(out, "music-44100-128k.ogg"), mixed)


def players_folder(out):
    """Music as players have it: MP3s at 44.1 and 48 kHz (CBR and VBR),
    a 48 kHz Ogg and a 44.1 kHz FLAC, four seconds each."""
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for rate in (44100, 48000):
            run("sox", "-n", "-r", str(rate), "-c", "2", "-b", "16", os.path.join(work, f"{rate}.wav"),
                "synth", "4", "sine", "220-880", "sine", "330-1320", "gain", "-6")
        wav = lambda rate: os.path.join(work, f"{rate}.wav")
        run("lame", "--quiet", "-b", "192", wav(44100), os.path.join(out, "01 Track at 44.1 kHz.mp3"))
        run("lame", "--quiet", "-V", "2", wav(44100), os.path.join(out, "02 Track at 44.1 kHz VBR.mp3"))
        run("lame", "--quiet", "-b", "256", wav(48000), os.path.join(out, "03 Track at 48 kHz.mp3"))
        run("oggenc", "-Q", "-q", "4", "-o", os.path.join(out, "04 Track at 48 kHz.ogg"), wav(48000))
        run("flac", "-s", "-f", "-o", os.path.join(out, "05 Track at 44.1 kHz.flac"), wav(44100))


def main():
    if sys.argv[1] == "--players":
        players_folder(sys.argv[2])
        return
    if sys.argv[1] == "--bench":
        bench_tracks(sys.argv[2])
        return
    out = sys.argv[1]
    done = os.path.join(out, ".complete")
    if os.path.exists(done):
        return
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        mp3s(out, work)
        oggs_and_flacs(out, work)
    with open(done, "w") as f:
        f.write(f"{SECONDS}\n")


if __name__ == "__main__":
    main()
