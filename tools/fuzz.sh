#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# Fuzzes every reader of outside data: bash tools/fuzz.sh [seconds-per-target] [target...]
# Builds the sanitizer build in build-sanitize/, then runs each target (every
# one built unless named: one per tests/fuzz/*_fuzz.cpp, and track_decoder a
# second time over the integer decoders) for the given time, one after another.
# Each target starts from its committed corpus, copied into a scratch corpus
# under build-sanitize/fuzz/<target>/corpus that grows between runs; new
# inputs never go into the repository. A crash fails the script and leaves its
# reproducer in build-sanitize/fuzz/<target>/ (crash-*, leak-*, timeout-*).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true

# --bench: libmad and Tremor, for the decoders' target over the integer decoders
bash tools/install-deps.sh --sanitize --bench
build=build-sanitize
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DTESSEL_SANITIZE=ON -DTESSEL_BUILD_FUZZ=ON -DTESSEL_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j2 --target fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  # Every target built: one per tests/fuzz/*_fuzz.cpp, and the decoders'
  # again over the handheld's integer decoders where this machine has them.
  for program in "$build"/tests/fuzz/*_fuzz; do
    targets+=("$(basename "$program" _fuzz)")
  done
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failed=()
summary=()
for name in "${targets[@]}"; do
  work="$PWD/$build/fuzz/$name"
  mkdir -p "$work/corpus"
  # The integer decoders' target starts from the decoders' seeds.
  seeds=tests/fuzz/corpus/"$name"
  [ -d "$seeds" ] || seeds=tests/fuzz/corpus/"${name%_integer}"
  cp -n "$seeds"/* "$work/corpus/" 2>/dev/null || true
  log="$work/last-run.log"
  echo "== $name: fuzzing for $seconds s (log: $log)"
  start=$(date +%s)
  status=0
  # The targets change into a private folder at start-up: every path given
  # them is absolute.
  "$PWD/$build/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" >"$log" 2>&1 || status=$?
  elapsed=$(( $(date +%s) - start ))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  line="$name: ${elapsed} s, ${runs:-?} executions (${rate:-?}/s), corpus $(ls "$work/corpus" | wc -l) inputs"
  if [ "$status" -ne 0 ]; then
    line="$line, FAILED (status $status; reproducer in $work/)"
    failed+=("$name")
    grep -E "ERROR|broken promise|SUMMARY|Test unit written" "$log" || tail -20 "$log"
  fi
  echo "$line"
  summary+=("$line")
done

echo
echo "Fuzzing summary:"
printf '  %s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
  echo "Failed: ${failed[*]}"
  exit 1
fi
