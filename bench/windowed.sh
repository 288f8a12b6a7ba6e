# Shared by the benchmarks of windowed runs under Xvfb (sourced): they define run(), which
# times one run and prints one figure in milliseconds for each label (on one line, separated by
# spaces), and leave the program's standard error of the last run in "$work/stderr"; measure
# LABEL... warms up with one run, times RUNS runs and prints for each label the median, the
# fastest and the slowest, then the renderer the game chose.
measure() {
  if [[ -n "$renderer" ]]; then export TAMIRU_RENDERER="$renderer"; fi
  run > /dev/null
  local chosen
  chosen=$(sed -n 's/^tamiru: renderer: //p' "$work/stderr")
  local lines=()
  for _ in $(seq 1 "$runs"); do lines+=("$(run)"); done
  local column=1
  for label in "$@"; do
    printf '%s\n' "${lines[@]}" | awk -v c="$column" '{ print $c }' | sort -n |
      awk -v runs="$runs" -v label="$label" '
        { t[NR] = $1 }
        END {
          median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
          printf "%s: median %.1f ms (fastest %.1f, slowest %.1f, %d runs)\n",
            label, median, t[1], t[NR], runs
        }'
    column=$((column + 1))
  done
  echo "renderer: $chosen"
}

# Runs the calling script again under a virtual display when there is none; called with the
# script's own arguments before it makes anything.
on_a_display() {
  if [[ -z "${DISPLAY:-}" ]]; then
    # -noreset: a desktop's display server lives on from one program to the next, where Xvfb
    # would reset itself whenever its last client leaves, and each run but the first would wait
    # for that reset before it could connect.
    exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$0" "$@"
  fi
}

# copy_the_demo BUILD_DIR: sets binary to the built program and work to a folder of the
# script's own (removed when it ends) holding a copy of the built demo in game/ and the run's
# runtime/ and config/ folders.
copy_the_demo() {
  binary=$(realpath "$1/tamiru")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/runtime" "$work/config"
  cp -r "$(realpath "$1/demo")" "$work/game"
}
