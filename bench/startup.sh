#!/usr/bin/env bash
# Measures the start of a windowed run under Xvfb: the time from exec to the first picture of
# the game presented in the window, and to the first frame (the white one before it), as the
# median (and the fastest and slowest) of RUNS runs. The game is the built demo started on a
# scene of its own (--script): one full-screen picture; or, with START=logo, the demo as a
# player starts it, whose first picture is the logo fading in (from its seventh frame, 96 ms
# into the game's timeline).
#
# The program says when its first frame and its first picture with something of the game in it
# reached the window (--verbose: "first frame presented at T s (wall clock)", "first picture of
# the game presented at T s"); the script notes the wall clock just before it execs the program. One
# run before the measured ones warms the file cache and writes the settings file every later run
# reads.
#
# Usage: bench/startup.sh [BUILD_DIR] [RENDERER] [RUNS] [START]
#   RENDERER  software or gpu (sets TAMIRU_RENDERER); empty: the game's own choice
#   RUNS      default 11
#   START     scene (default) or logo
set -euo pipefail
build=${1:-build}
renderer=${2:-}
runs=${3:-11}
start=${4:-scene}
case "$start" in
  scene) start_options=(--script data/scp/startup.txt --frames 12) ;;
  logo) start_options=(--frames 12) ;;
  *) echo "START is scene or logo, not $start" >&2; exit 2 ;;
esac
# shellcheck source=bench/windowed.sh
source "$(dirname "$0")/windowed.sh"
on_a_display "$build" "$renderer" "$runs" "$start"
copy_the_demo "$build"

# The scene: a background shown at once, then a wait for a click that never comes.
{
  printf '#Layer,"lay_bg";\r\n'
  printf '#Move "Show";\r\n0,"STEPTIME",1\r\n0,"A",1\r\n0,"VA",0\r\n1,"END",1\r\n}\r\n'
  printf '#LayerLoad,"lay_bg","data/bg/bg01.jpg";\r\n#LayerDraw,"lay_bg","Show";\r\n'
  printf '#MoveWait;\r\n#InputWait;\r\n#ExitScp;\r\n'
} > "$work/game/data/scp/startup.txt"

# One run: prints the milliseconds from exec to the first picture of the game presented, and
# to the first frame presented.
run() {
  (
    export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy
    echo "$EPOCHREALTIME" > "$work/exec"
    exec "$binary" --verbose "${start_options[@]}" "$work/game"
  ) > /dev/null 2> "$work/stderr"
  local frame picture
  frame=$(sed -n 's/^tamiru: first frame presented at \([0-9.]*\) s.*/\1/p' "$work/stderr")
  picture=$(sed -n 's/^tamiru: first picture of the game presented at \([0-9.]*\) s.*/\1/p' \
    "$work/stderr")
  if [[ -z "$frame" || -z "$picture" ]]; then
    echo "no first frame or picture reported; the program said:" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
  awk -v start="$(cat "$work/exec")" -v frame="$frame" -v picture="$picture" \
    'BEGIN { printf "%.1f %.1f\n", (picture - start) * 1000, (frame - start) * 1000 }'
}

measure "exec to the first picture of the game" "exec to the first frame (the white one before it)"
