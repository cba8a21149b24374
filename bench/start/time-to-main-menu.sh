#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# time-to-main-menu.sh KORVALIS CATALOG... : for each catalog file, the time from starting
# the program until its main menu window is mapped and visible on a fresh Xvfb screen
# (median of five starts, polled every millisecond or so), beside a start with a catalog
# that does not exist (the program then reads nothing) and a bare Qt window of the same
# title and size measured the same way (build/bench/bare_window, or BARE_WINDOW); each line
# gives its ratio to the bare window. Run it through
# tests/smoke/with-x.sh 1024x768 96 bench/start/time-to-main-menu.sh build/korvalis FILE...
# (build/bench/write_bench_catalog 500000 FILE writes the benchmarks' 500,000-row catalog).
set -euo pipefail
program=$1
shift
bare=${BARE_WINDOW:-$(dirname "$program")/bench/bare_window}
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# one_start COMMAND...: milliseconds from its start until the main menu's window shows.
one_start() {
  local start end pid
  start=$(now_ms)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name '^Korvalis - Hoofdmenu$' >/dev/null 2>&1; do :; done
  end=$(now_ms)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo $((end - start))
}

# median_of LABEL COMMAND...: five starts; prints the line and leaves the median in $median.
median_of() {
  local label=$1 times=()
  shift
  for _ in 1 2 3 4 5; do times+=("$(one_start "$@")"); done
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
  if [[ -n ${bare_median:-} ]]; then
    ratio=$(awk -v a="$median" -v b="$bare_median" 'BEGIN { printf "%.2f", a / b }')
    printf '%-60s median %5d ms  %sx the bare window  (%s)\n' "$label" "$median" "$ratio" "${times[*]}"
  else
    printf '%-60s median %5d ms  (%s)\n' "$label" "$median" "${times[*]}"
  fi
}

bare_median=
median_of "bare Qt window ($bare)" "$bare"
bare_median=$median
for catalog in /nonexistent/Korvalis.mdb "$@"; do
  median_of "$catalog" "$program" --catalog "$catalog"
done
