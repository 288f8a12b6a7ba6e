#!/usr/bin/env bash
# Measures how fast a windowed run under Xvfb is out: the time from SIGTERM (the system asking
# the game to end, as Ctrl+C in a terminal does) to the end of the process, as the median (and
# the fastest and slowest) of RUNS runs. The game plays the built demo's story with its music
# and sounds (SDL's dummy sound driver: a device that takes the sound at the pace of a real
# one), and is told to end once it has shown its scene for half a second; it writes its settings
# on the way out, as every normal end does.
#
# Usage: bench/exit.sh [BUILD_DIR] [RENDERER] [RUNS]
#   RENDERER  software or gpu (sets TAMIRU_RENDERER); empty: the game's own choice
#   RUNS      default 11
set -euo pipefail
build=${1:-build}
renderer=${2:-}
runs=${3:-11}
# shellcheck source=bench/windowed.sh
source "$(dirname "$0")/windowed.sh"
on_a_display "$build" "$renderer" "$runs"
copy_the_demo "$build"

# One run: prints the milliseconds from SIGTERM to the end of the process.
run() {
  rm -f "$work/stderr"
  env XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy \
    "$binary" --verbose --script data/scp/ch01.txt "$work/game" > /dev/null 2> "$work/stderr" &
  local pid=$!
  for _ in $(seq 1 200); do
    grep -q '^tamiru: first frame presented' "$work/stderr" 2>/dev/null && break
    sleep 0.05
  done
  sleep 0.5
  local start end
  start=$EPOCHREALTIME
  kill -TERM "$pid"
  # Waits for the process itself to end (it stays a zombie until waited for), polled every
  # millisecond.
  while [[ -e /proc/$pid ]] && ! grep -q '^State:[[:space:]]*Z' "/proc/$pid/status" 2>/dev/null; do
    sleep 0.001
  done
  end=$EPOCHREALTIME
  wait "$pid" || { echo "the game ended with status $?; it said:" >&2; cat "$work/stderr" >&2; exit 1; }
  awk -v start="$start" -v end="$end" 'BEGIN { printf "%.1f\n", (end - start) * 1000 }'
}

measure "SIGTERM to the end of the process"
