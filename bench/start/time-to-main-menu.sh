#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# time-to-main-menu.sh KORVALIS CATALOG... : for each catalog file, the time from starting
# the program until its main menu window is mapped and visible on a fresh Xvfb screen
# (median of five starts, polled every millisecond or so), beside a start with a catalog
# that does not exist (the program then reads nothing). Run it through
# tests/smoke/with-x.sh 1024x768 96 bench/start/time-to-main-menu.sh build/korvalis FILE...
set -euo pipefail
program=$1
shift
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

one_start() {
  local catalog=$1 start end pid
  start=$(now_ms)
  "$program" --catalog "$catalog" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name '^Korvalis - Hoofdmenu$' >/dev/null 2>&1; do :; done
  end=$(now_ms)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo $((end - start))
}

for catalog in /nonexistent/Korvalis.mdb "$@"; do
  times=()
  for _ in 1 2 3 4 5; do times+=("$(one_start "$catalog")"); done
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
  printf '%-60s median %5d ms  (%s)\n' "$catalog" "$median" "${times[*]}"
done
