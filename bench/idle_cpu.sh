#!/usr/bin/env bash
# Measures the processor time of an idle windowed run: the game in a real window under Xvfb,
# nothing animating, for SECONDS (default 10) after a 2-second start. Prints the percentage of
# one core. Usage: bench/idle_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build=${1:-build}
seconds=${2:-10}
binary=$(realpath "$build/tamiru")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game" "$work/runtime" "$work/config"

measure() {
  XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
    "$binary" --frames 100000000 "$work/game" &
  local pid=$!
  sleep 2
  local t0 t1
  t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$seconds"
  t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v d=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
    'BEGIN { printf "idle windowed run: %.2f %% of one core over %d s\n", d * 100 / hz / s, s }'
}

if [[ -n "${DISPLAY:-}" ]]; then
  measure
else
  # No display: run this script again inside a virtual X server.
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$build" "$seconds"
fi
