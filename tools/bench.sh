#!/usr/bin/env bash
# What a frame costs against the handheld's 33.3 ms: for each frame type in
# its busiest state, the median time per frame on this machine (10,000-frame
# run), the instructions per frame counted by callgrind, the share of the
# frame budget and the peak resident memory. The callgrind profiles stay in
# build-bench/profiles/ for callgrind_annotate.
#
#   bash tools/bench.sh                  the table, and each profile's top five
#   bash tools/bench.sh --google [...]   the Google Benchmark suite, flags passed on
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --bench
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTESSEL_BUILD_TESTS=OFF -DTESSEL_BUILD_BENCH=ON >/dev/null
cmake --build build-bench -j2 --target tessel_bench >/dev/null
bench=./build-bench/bench/tessel_bench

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
  counted=$(valgrind --tool=callgrind --collect-atstart=no \
              --callgrind-out-file="$profiles/$scene.callgrind" \
              "$bench" --scene="$scene" --visits=3 2>/dev/null)
  rows+=("$scene $(field median_us "$timed") $(field peak_rss_kib "$timed") \
$(sed -n 's/^totals: //p' "$profiles/$scene.callgrind") $(field measured "$counted")")
done

echo
printf '%-16s %12s %16s %16s %14s\n' "frame" "median µs" "instr./frame" "share of 33.3ms" "peak RSS MiB"
for row in "${rows[@]}"; do
  read -r scene us rss total frames <<<"$row"
  awk -v s="$scene" -v us="$us" -v rss="$rss" -v t="$total" -v f="$frames" 'BEGIN {
    printf "%-16s %12.1f %16d %15.2f%% %14.1f\n", s, us, t / f, 100 * us / 33333.3, rss / 1024 }'
done

echo
echo "Top five functions by their own instructions (self cost), per profile"
echo "(libSDL's blitters have no symbols: docs/performance.md names them):"
for scene in "${scenes[@]}"; do
  echo "-- $scene"
  callgrind_annotate "$profiles/$scene.callgrind" 2>/dev/null |
    awk '/file:function/ { on = 1; next } on && /^ *[0-9]/ { print; if (++n == 5) exit }'
done
