#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# What a frame costs against the handheld's 33.3 ms: for each frame type in
# its busiest state, the median time per frame on this machine (10,000-frame
# run), the instructions per frame counted by callgrind, the share of the
# frame budget, the peak resident memory and the text cache's hit rate; then
# what SDL_mixer's audio thread spends decoding and mixing each bundled track,
# per frame, and the frames with it; last, what showing a frame costs on a
# display, processor time and all, on both SDL 1.2 libraries. The callgrind
# profiles stay in build-bench/profiles/ for callgrind_annotate.
#
#   bash tools/bench.sh                  the table, and each profile's top five
#   bash tools/bench.sh --google [...]   the Google Benchmark suite, flags passed on
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --bench
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTESSEL_BUILD_TESTS=OFF -DTESSEL_BUILD_BENCH=ON >/dev/null
cmake --build build-bench -j2 --target tessel_bench >/dev/null
bench=./build-bench/bench/tessel_bench
# The handheld's decoding path (libmad and Tremor, in integers) built for this
# machine, for the music rows.
cmake -S . -B build-bench-handheld -DCMAKE_BUILD_TYPE=Release -DTESSEL_BUILD_TESTS=OFF -DTESSEL_BUILD_BENCH=ON \
  -DTESSEL_INTEGER_DECODERS=ON >/dev/null
cmake --build build-bench-handheld -j2 --target tessel_bench >/dev/null
handheld_bench=./build-bench-handheld/bench/tessel_bench

if [ "${1:-}" = "--google" ]; then
  shift
  exec "$bench" "$@"
fi

scenes=(title_menu game highscores name_entry)
profiles=build-bench/profiles
mkdir -p "$profiles"
# the value of key=value in a line of the bench's output
field() { tr ' ' '\n' <<<"$2" | sed -n "s/^$1=//p"; }

rows=()
for scene in "${scenes[@]}"; do
  timed=$("$bench" --scene="$scene" --frames=10000 2>/dev/null)
  # Three visits under callgrind; only the measured frames are counted.
  counted=$(valgrind --tool=callgrind --collect-atstart=no --dump-instr=yes \
              --callgrind-out-file="$profiles/$scene.callgrind" \
              "$bench" --scene="$scene" --visits=3 2>/dev/null)
  frames=$(field measured "$counted")
  python3 tools/float_ops.py "$profiles/$scene.callgrind" "$frames" >"$profiles/$scene.float"
  rows+=("$scene $(field median_us "$timed") $(field peak_rss_kib "$timed") \
$(sed -n 's/^totals: //p' "$profiles/$scene.callgrind") $frames \
$(sed -n '1s/.*: //p' "$profiles/$scene.float") $(field text_hits "$timed") $(field text_misses "$timed")")
done

# The audio thread alone, from well into each track, per 1/30 s of music, on
# the handheld's decoding path.
tracks=(red_alert.mp3 square_dance.mp3 tessel_theme.ogg)
music_rows=()
for track in "${tracks[@]}"; do
  counted=$(valgrind --tool=callgrind --collect-atstart=no --dump-instr=yes \
              --callgrind-out-file="$profiles/music-$track.callgrind" \
              "$handheld_bench" --music="tessel/music/$track" 2>/dev/null)
  frames=$(field frames "$counted")
  python3 tools/float_ops.py "$profiles/music-$track.callgrind" "$frames" >"$profiles/music-$track.float"
  music_rows+=("$track $(sed -n 's/^totals: //p' "$profiles/music-$track.callgrind") $frames \
$(sed -n '1s/.*: //p' "$profiles/music-$track.float")")
done
# The dearest MP3, counted beside every frame below.
mp3_per_frame=0
for row in "${music_rows[@]}"; do
  read -r track total frames floats <<<"$row"
  case "$track" in
    *.mp3) mp3_per_frame=$(awk -v t="$total" -v f="$frames" -v m="$mp3_per_frame" 'BEGIN { x = t / f; print (x > m ? x : m) }') ;;
  esac
done

# The handheld: 200 MHz for 33.3 ms is 6.67 million cycles a frame. The
# estimate takes 1.8 cycles per instruction counted here (docs/performance.md
# says why); it is a rough guide, not a measurement.
echo
printf '%-12s %10s %13s %10s %11s %10s %9s %10s %13s %10s\n' \
  "frame" "median µs" "instr./frame" "float ops" "share 33ms" "handheld~" "peak MiB" "text hits" "+ MP3 instr." "handheld~"
for row in "${rows[@]}"; do
  read -r scene us rss total frames floats hits misses <<<"$row"
  awk -v s="$scene" -v us="$us" -v rss="$rss" -v t="$total" -v f="$frames" -v fl="$floats" \
      -v h="$hits" -v m="$misses" -v mp3="$mp3_per_frame" 'BEGIN {
    printf "%-12s %10.1f %13d %10d %10.2f%% %9.0f%% %9.1f %9.1f%% %13d %9.0f%%\n",
           s, us, t / f, fl, 100 * us / 33333.3, 100 * 1.8 * t / f / 6666667, rss / 1024,
           (h + m > 0 ? 100 * h / (h + m) : 0), t / f + mp3, 100 * 1.8 * (t / f + mp3) / 6666667 }'
done

echo
echo "Music: the audio thread per frame (1/30 s) of each bundled track on the"
echo "handheld's decoding path, 22050 Hz, 16-bit stereo (the MP3 column above"
echo "takes the dearest MP3):"
printf '%-18s %13s %10s %10s\n' "track" "instr./frame" "float ops" "handheld~"
for row in "${music_rows[@]}"; do
  read -r track total frames floats <<<"$row"
  awk -v s="$track" -v t="$total" -v f="$frames" -v fl="$floats" 'BEGIN {
    printf "%-18s %13d %10d %9.1f%%\n", s, t / f, fl, 100 * 1.8 * t / f / 6666667 }'
done

# Real music as players own it: a 44.1 kHz 192 kbit/s stereo MP3 and a 44.1 kHz
# Ogg Vorbis of about 128 kbit/s (tools/make_music_shapes.py --bench), decoded
# on the desktop's path (libmpg123, libvorbisfile, libspeexdsp), on the
# handheld's (libmad and Tremor, in integers: the same build with
# TESSEL_INTEGER_DECODERS, on the classic SDL 1.2 as the handheld has), and
# through SDL_mixer's own decoders, as the game played them before.
python3 tools/make_music_shapes.py --bench build-bench/music
real_rows=()
for track in music-44100-192k.mp3 music-44100-128k.ogg; do
  for path in desktop handheld mixer; do
    program="$bench" options=()
    [ "$path" = handheld ] && program="$handheld_bench"
    [ "$path" = mixer ] && options=(--through-mixer)
    profile="$profiles/real-$path-$track.callgrind"
    counted=$(valgrind --tool=callgrind --collect-atstart=no --dump-instr=yes --callgrind-out-file="$profile" \
                "$program" --music="$PWD/build-bench/music/$track" "${options[@]}" 2>/dev/null)
    frames=$(field frames "$counted")
    python3 tools/float_ops.py "$profile" "$frames" >"${profile%.callgrind}.float"
    real_rows+=("$track $path $(sed -n 's/^totals: //p' "$profile") $frames $(sed -n '1s/.*: //p' "${profile%.callgrind}.float")")
  done
done
echo
echo "Real music: the audio thread per frame (1/30 s), by decoding path (the"
echo "handheld estimate adds 50 to 150 cycles for each floating-point operation,"
echo "a call into the soft-float library there):"
printf '%-22s %-9s %13s %10s %16s\n' "track" "path" "instr./frame" "float ops" "handheld~"
for row in "${real_rows[@]}"; do
  read -r track path total frames floats <<<"$row"
  awk -v s="$track" -v p="$path" -v t="$total" -v f="$frames" -v fl="$floats" 'BEGIN {
    printf "%-22s %-9s %13d %10d %7.1f%% to %4.1f%%\n", s, p, t / f, fl,
           100 * (1.8 * t / f + 50 * fl) / 6666667, 100 * (1.8 * t / f + 150 * fl) / 6666667 }'
done

echo
echo "Top five functions by their own instructions (self cost), per profile"
echo "(libSDL's blitters have no symbols: docs/performance.md names them):"
for profile in "${scenes[@]}" music-red_alert.mp3 music-tessel_theme.ogg; do
  echo "-- $profile"
  callgrind_annotate "$profiles/$profile.callgrind" 2>/dev/null |
    awk '/file:function/ { on = 1; next } on && /^ *[0-9]/ { print; if (++n == 5) exit }'
done

echo
echo "Presenting a frame in a desktop window of each size: the scaling alone"
echo "(dummy driver):"
"$bench" --present 2>/dev/null

# The whole cost of showing frames on a display, for both libraries side by
# side: Xvfb with openbox, about ten minutes.
echo
/usr/bin/python3 tools/present_bench.py "$bench"
