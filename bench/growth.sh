#!/usr/bin/env bash
# How the costs grow with the size of a game: four measurements at 1x, 10x and 100x the demo's
# size, each printed as a table. Times are processor time (medians of REPETITIONS runs), so that
# other work on the machine does not count.
#
#   layers    full-screen 800x600 layers loaded at once (the demo holds 3): memory and load
#             time per layer (bench/layers/layer_memory_bench.cpp)
#   scripts   a jump to a label at the far end of a script, and a call of that script
#             (1,000 lines stand for the demo's 620; bench/script/label_jump_bench.cpp)
#   archives  a picture or a sound looked up in an archive of 100 to 10,000 entries
#             (bench/resources/archive_lookup_bench.cpp)
#   long run  resident memory of headless runs of one message every 100 frames
#             (10,000 frames stand for the demo's 2,000; bench/long_run.sh)
#
# Usage: bench/growth.sh [BUILD_DIR] [REPETITIONS] [PARTS...]
#   PARTS  any of layers scripts archives long-run (default: all four)
set -euo pipefail
build=${1:-build}
repetitions=${2:-5}
shift 2 || shift $#
parts=("$@")
if [[ ${#parts[@]} -eq 0 ]]; then parts=(layers scripts archives long-run); fi
here=$(dirname "$(realpath "$0")")

# Runs a benchmark program with FILTER; prints the median rows as CSV (name, then the columns
# the console shows: iterations, real time, processor time, unit, ..., counters).
medians() {
  "$1" --benchmark_filter="$2" --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, -v single="$((repetitions == 1))" 'NR == 1 || $1 ~ /_median"?$/ || single'
}

# The column COLUMN of the CSV rows on standard input of the benchmark NAME (its runs, or the
# median of its repetitions; NAME without the number of iterations).
column() {
  awk -F, -v want="$1" -v column="$2" '
    NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); at[$i] = i }; next }
    { name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); sub(/\/iterations:[0-9]+$/, "", name) }
    name == want { print $(at[column]) }'
}

# The median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

layers() {
  echo "Layers: full-screen 800x600 layers loaded at once, per layer"
  printf '%8s %14s %16s %14s %14s\n' layers "heap MB" "resident MB" "picture MB" "load ms"
  for count in 3 30 300; do
    # Each run in a process of its own: its resident memory owes nothing to a run before it.
    local rows="" filter="BM_FullScreenLayers/$count/" name="BM_FullScreenLayers/$count"
    for _ in $(seq 1 "$repetitions"); do
      rows+=$("$build/bench/layers/layer_memory_bench" --benchmark_filter="$filter" \
        --benchmark_format=csv 2>/dev/null)$'\n'
    done
    rows=$(awk 'NR == 1 || !/^name,/' <<< "$rows")
    printf '%8d %14.2f %16.2f %14.2f %14.1f\n' "$count" \
      "$(column "$name" heapBytes <<< "$rows" | median | awk '{ print $1 / 1e6 }')" \
      "$(column "$name" residentBytes <<< "$rows" | median | awk '{ print $1 / 1e6 }')" \
      "$(column "$name" pixelBytes <<< "$rows" | median | awk '{ print $1 / 1e6 }')" \
      "$(column "$name" loadUs <<< "$rows" | median | awk '{ print $1 / 1e3 }')"
  done
}

scripts() {
  echo "Scripts: a jump to the far end of a script, and a call of it (processor time, us)"
  printf '%8s %14s %22s %16s\n' lines "jump" "first jump in a text" "call and jump"
  local rows
  rows=$(medians "$build/bench/script/label_jump_bench" ".")
  for lines in 1000 10000 100000; do
    printf '%8d %14.1f %22.1f %16.1f\n' "$lines" \
      "$(column "BM_JumpToFarLabel/$lines" cpu_time <<< "$rows")" \
      "$(column "BM_FirstJumpInNewText/$lines" cpu_time <<< "$rows")" \
      "$(column "BM_CallAndJump/$lines" cpu_time <<< "$rows")"
  done
}

archives() {
  echo "Archives: one look-up through the data files (processor time, us)"
  printf '%8s %14s %14s\n' entries picture sound
  local rows
  rows=$(medians "$build/bench/resources/archive_lookup_bench" ".")
  for entries in 100 1000 10000; do
    printf '%8d %14.1f %14.1f\n' "$entries" \
      "$(column "BM_PictureLookup/$entries" cpu_time <<< "$rows")" \
      "$(column "BM_SoundLookup/$entries" cpu_time <<< "$rows")"
  done
}

long-run() {
  echo "Long run: resident memory of headless runs"
  bash "$here/long_run.sh" "$build"
}

for part in "${parts[@]}"; do
  "$part"
  echo
done
