#!/usr/bin/env bash
# Measures dissolves in a real window under Xvfb: two full-screen pictures cross again and
# again, each dissolve one second long at 62.5 frames a second (125 updates of 0.008 opacity,
# two updates a frame). Prints the frames presented per second, the length of a dissolve as the
# frames' own clock saw it (from the last frame before it starts to the first that shows it
# whole), and the processor time the game used meanwhile.
#
# Usage: bench/dissolve.sh [BUILD_DIR] [RENDERER]
#   RENDERER  software or gpu (sets TAMIRU_RENDERER); empty: the game's own choice
set -euo pipefail
build=${1:-build}
renderer=${2:-}
binary=$(realpath "$build/tamiru")
demo=$(realpath "$build/demo")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runtime" "$work/config" "$work/game/data/scp" "$work/game/data/bg"
cp "$demo/data/bg/bg01.jpg" "$work/game/data/bg/a.jpg"
cp "$demo/data/bg/bg02.png" "$work/game/data/bg/b.png"

# The scene: "lay_a" shows one picture; "lay_b" dissolves in over it with the other, then the
# two change places, thirty times.
{
  printf '#IFMode,0;\r\n#Layer,"lay_a";\r\n#Layer,"lay_b";\r\n'
  printf '#Move "Show";\r\n0,"STEPTIME",1\r\n0,"A",1\r\n0,"VA",0\r\n1,"END",1\r\n}\r\n'
  printf '#Move "Dissolve";\r\n0,"STEPTIME",1\r\n0,"A",0\r\n0,"AMIN",0\r\n0,"AMAX",1\r\n'
  printf '0,"VA",0.008\r\n1,"END",1\r\n}\r\n'
  printf '#LayerLoad,"lay_a","data/bg/a.jpg";\r\n#LayerDraw,"lay_a","Show";\r\n#MoveWait;\r\n'
  for i in $(seq 1 15); do
    printf '#LayerLoad,"lay_b","data/bg/b.png";\r\n#LayerDraw,"lay_b","Dissolve";\r\n'
    printf '#MoveWait;\r\n#LayerLoad,"lay_a","data/bg/b.png";\r\n#LayerDraw,"lay_a","Show";\r\n'
    printf '#MoveWait;\r\n#LayerLoad,"lay_b","data/bg/a.jpg";\r\n#LayerDraw,"lay_b","Dissolve";\r\n'
    printf '#MoveWait;\r\n#LayerLoad,"lay_a","data/bg/a.jpg";\r\n#LayerDraw,"lay_a","Show";\r\n'
    printf '#MoveWait;\r\n'
  done
} > "$work/game/data/scp/bench.txt"

# Dumps of every frame from 300 to 450 (more than two dissolves) give the frames' clock.
for frame in $(seq 300 450); do echo "$frame dump $work/d$frame.json"; done > "$work/input.txt"

measure() {
  if [[ -n "$renderer" ]]; then export TAMIRU_RENDERER="$renderer"; fi
  XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy \
    "$binary" --script data/scp/bench.txt --frames 700 --input "$work/input.txt" \
    "$work/game" >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  local t0 t1
  t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 5
  t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  wait "$pid" || true
  python3 - "$work" "$t0" "$t1" "$(getconf CLK_TCK)" "${renderer:-default}" <<'EOF'
import json, sys
work, t0, t1, hz, renderer = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
frames = []
for frame in range(300, 451):
    try:
        d = json.load(open(f"{work}/d{frame}.json"))
    except (OSError, ValueError):
        continue
    layer = next(l for l in d["layerSets"]["scene"] if l["name"] == "lay_b")
    frames.append((d["frame"], d["clockMs"], layer["A"], layer.get("motion")))
first, last = frames[0], frames[-1]
fps = (last[0] - first[0]) * 1000.0 / (last[1] - first[1])
# A dissolve: from the last frame that shows none of it to the first that shows it whole.
lengths = []
start = None
previous = None
for (frame, clock, a, motion) in frames:
    dissolving = motion == "Dissolve" and a < 1
    if dissolving and previous is not None and not previous[1]:
        start = previous[0]
    elif motion == "Dissolve" and a >= 1 and start is not None:
        lengths.append((clock - start) / 1000.0)
        start = None
    previous = (clock, dissolving)
cpu = (t1 - t0) * 100.0 / hz / 5
print(f"dissolves ({renderer}): {fps:.2f} frames presented a second; "
      f"dissolve {', '.join(f'{l:.3f}' for l in lengths)} s; {cpu:.1f} % of one core")
EOF
}

if [[ -n "${DISPLAY:-}" ]]; then
  measure
else
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$build" "$renderer"
fi
