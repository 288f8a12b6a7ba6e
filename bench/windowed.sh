# Shared by the benchmarks of windowed runs under Xvfb (sourced): they define run(), which
# times one run and prints milliseconds, and leave the program's standard error of the last run
# in "$work/stderr"; measure LABEL warms up with one run, times RUNS runs and prints the median,
# the fastest and the slowest, and the renderer the game chose.
measure() {
  local label=$1
  if [[ -n "$renderer" ]]; then export TAMIRU_RENDERER="$renderer"; fi
  run > /dev/null
  local chosen
  chosen=$(sed -n 's/^tamiru: renderer: //p' "$work/stderr")
  local times=()
  for _ in $(seq 1 "$runs"); do times+=("$(run)"); done
  printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" -v chosen="$chosen" -v label="$label" '
    { t[NR] = $1 }
    END {
      median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
      printf "%s: median %.1f ms (fastest %.1f, slowest %.1f, %d runs); renderer %s\n",
        label, median, t[1], t[NR], runs, chosen
    }'
}

# Runs the calling script again under a virtual display when there is none.
measure_on_a_display() {
  local label=$1
  shift
  if [[ -n "${DISPLAY:-}" ]]; then
    measure "$label"
  else
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
  fi
}
