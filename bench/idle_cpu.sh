#!/usr/bin/env bash
# Measures the processor time of an idle windowed run: the game in a real window under Xvfb,
# for SECONDS (default 10) once it has settled. Prints the percentage of one core.
#
# Usage: bench/idle_cpu.sh [BUILD_DIR] [SECONDS] [SCENE]
#   SCENE empty    an empty game folder: nothing to show once the (empty) logo and notice
#                  have passed (the default)
#         title    the demo's title menu waiting for input, its music playing
#         message  the demo's first message waiting for its click, its music playing
set -euo pipefail
build=${1:-build}
seconds=${2:-10}
scene=${3:-empty}
binary=$(realpath "$build/tamiru")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runtime" "$work/config"

args=()
settle=2
case "$scene" in
  empty)
    mkdir -p "$work/game"
    settle=12
    ;;
  title)
    cp -r "$build/demo" "$work/game"
    # Past the logo and the notice; the title fades in and its music starts.
    printf '20 click 400 300\n40 click 400 300\n' > "$work/input.txt"
    args=(--input "$work/input.txt")
    settle=6
    ;;
  message)
    cp -r "$build/demo" "$work/game"
    args=(--script data/scp/AppAccess.txt)
    settle=8
    ;;
  *)
    echo "unknown scene $scene (empty, title or message)" >&2
    exit 2
    ;;
esac

measure() {
  XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy \
    "$binary" --frames 100000000 "${args[@]}" "$work/game" >/dev/null 2>&1 &
  local pid=$!
  sleep "$settle"
  local t0 t1
  t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$seconds"
  t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v d=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v scene="$scene" \
    'BEGIN { printf "idle windowed run (%s): %.2f %% of one core over %d s\n", scene, d * 100 / hz / s, s }'
}

if [[ -n "${DISPLAY:-}" ]]; then
  measure
else
  # No display: run this script again inside a virtual X server.
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$build" "$seconds" "$scene"
fi
