#!/usr/bin/env bash
# Measures the memory of long headless runs: the built demo playing a generated story of one
# message every 100 frames, with a new background every 20 messages, a standing picture every
# 5 and a voice every 10, clicked through (one click per message, 90 frames after it starts).
# For each run length the script samples the program's resident memory while it runs and prints
# it at a tenth, half and all of the run, with the peak; memory that stays flat does not grow
# from the first column to the last.
#
# Usage: bench/long_run.sh [BUILD_DIR] [FRAMES...]
#   FRAMES  run lengths (default 10000 100000 1000000: the demo's run is about 2,000 frames)
set -euo pipefail
build=${1:-build}
shift || true
lengths=("$@")
if [[ ${#lengths[@]} -eq 0 ]]; then lengths=(10000 100000 1000000); fi
binary=$(realpath "$build/tamiru")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runtime" "$work/config"
cp -r "$(realpath "$build/demo")" "$work/game"

# The story for a run of FRAMES frames (its messages start at frame 100).
write_story() {
  local messages=$(($1 / 100))
  awk -v messages="$messages" 'BEGIN {
    ORS = "\r\n"
    print "#ScpCall,\"data/scp/layer.txt\";"
    print "#ScpCall,\"data/scp/action.txt\";"
    print "#ScpCall,\"data/scp/01_IF.txt\";"
    split("bg01.jpg bg02.png bg03.jpg", backgrounds, " ")
    split("st01_pose_01.png st01_pose_02.png st02_pose_01.png st02_pose_02.png", poses, " ")
    for (i = 1; i <= messages; ++i) {
      if (i % 20 == 1) {
        print "#LayerLoad,\"lay_bg01\",\"data/bg/" backgrounds[int(i / 20) % 3 + 1] "\";"
        print "#LayerDraw,\"lay_bg01\",\"Show\";"
      }
      if (i % 5 == 0) {
        print "#LayerLoad,\"STEF1Lay\",\"data/st/" poses[int(i / 5) % 4 + 1] "\";"
        print "#LayerDraw,\"STEF1Lay\",\"FadeShow_S_C\",\"\"," (int(i / 5) % 2 + 1) ";"
      }
      voice = i % 10 == 0 ? ",\"data/voice/v000" (int(i / 10) % 3 + 1) ".ogg\"" : ""
      print "#MsgDraw," (i % 16000) ",\"MSG1Lay\",\"MsgNormal\"" voice ";"
      print "第" i "の知らせ：春風が窓をたたく。"
      print "}"
      print "#InputWait;"
    }
    print "#TitleBack;"
  }' | iconv -f UTF-8 -t SHIFT_JIS > "$work/game/data/scp/long.txt"
}

# One run: samples VmRSS (kB) every 0.2 s into $work/rss and prints "tenth half last peak".
run() {
  local frames=$1
  write_story "$frames"
  awk -v frames="$frames" 'BEGIN { for (f = 190; f < frames; f += 100) print f, "click 400 300" }' \
    > "$work/input.txt"
  rm -rf "$work/game/save" "$work/game/config"
  : > "$work/rss"
  (cd "$work" && exec env XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
    SDL_AUDIODRIVER=dummy "$binary" --headless --frames "$frames" --input input.txt \
    --script data/scp/long.txt --dump dump.json game > /dev/null 2> "$work/stderr") &
  local pid=$!
  local peak=0
  while kill -0 "$pid" 2>/dev/null; do
    local status rss hwm
    status=$(cat "/proc/$pid/status" 2>/dev/null || true)
    rss=$(awk '/^VmRSS:/ { print $2 }' <<< "$status")
    hwm=$(awk '/^VmHWM:/ { print $2 }' <<< "$status")
    if [[ -n "$rss" ]]; then echo "$rss" >> "$work/rss"; fi
    if [[ -n "$hwm" && "$hwm" -gt "$peak" ]]; then peak=$hwm; fi
    sleep 0.2
  done
  wait "$pid" || { echo "the run of $frames frames failed:" >&2; cat "$work/stderr" >&2; exit 1; }
  # The newest message in the backlog: the run went through the whole story.
  local shown
  shown=$(grep -o '第[0-9]*の知らせ' "$work/dump.json" | tail -1 | tr -dc '0-9')
  awk -v peak="$peak" -v frames="$frames" -v shown="$shown" '
    { rss[NR] = $1 }
    END {
      if (NR == 0) { print "no samples for " frames " frames" > "/dev/stderr"; exit 1 }
      tenth = rss[int(NR / 10) + 1]; half = rss[int(NR / 2) + 1]; last = rss[NR]
      printf "%9d frames %7d messages   %8.1f %8.1f %8.1f %8.1f MB   %d samples, last message shown: %d\n",
        frames, frames / 100, tenth / 1024, half / 1024, last / 1024, peak / 1024, NR, shown
    }' "$work/rss"
}

printf '%16s %16s   %8s %8s %8s %8s\n' "run" "" "tenth" "half" "end" "peak"
for frames in "${lengths[@]}"; do
  run "$frames"
done
