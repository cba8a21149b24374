#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# long-text-idle.sh KORVALIS CATALOG [SECONDS]: what a search box full to its limit costs
# while the program waits: the search menu opened by the keyboard, then left alone for
# SECONDS (30) with its boxes empty, and again after 8,192 characters were pasted into the
# box that has the focus when the menu opens (the name box) with the cursor blinking at
# their end. It prints the CPU time (user + system, /proc/PID/stat) and the wakeups
# (context switches of all threads) of both. Run it through
# tests/smoke/with-x.sh 1024x768 96 bench/search/long-text-idle.sh build/korvalis FILE
set -euo pipefail
program=$(realpath "$1") catalog=$(realpath "$2") seconds=${3:-30}
ticks_per_s=$(getconf CLK_TCK)
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; pkill -P $$ xclip 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/../process-cpu-lib.sh"
measure() {  # label
  local t0 s0 t1 s1
  sleep 3
  t0=$(cpu_ticks "$pid") s0=$(switches "$pid")
  sleep "$seconds"
  t1=$(cpu_ticks "$pid") s1=$(switches "$pid")
  awk -v t=$((t1 - t0)) -v hz="$ticks_per_s" -v s=$((s1 - s0)) -v secs="$seconds" -v what="$1" 'BEGIN {
    printf "%-42s %ds: cpu %.3f s = %.3f %% of a core, %.2f wakeups a second\n",
      what, secs, t / hz, 100 * t / hz / secs, s / secs }'
}

mkdir "$work/cd"
(cd "$work" && exec "$program" --catalog "$catalog" --cd "$work/cd") >/dev/null 2>&1 &
pid=$!
win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Korvalis - Hoofdmenu$' | head -n1) \
  || { echo "no main menu from $program" >&2; exit 1; }
xdotool windowactivate --sync "$win" 2>/dev/null || true
sleep 0.5
xdotool key --delay 120 Tab Tab Return
for _ in $(seq 100); do
  [ "$(xdotool getwindowname "$win")" = "Korvalis - Zoekmenu" ] && break
  sleep 0.1
done
[ "$(xdotool getwindowname "$win")" = "Korvalis - Zoekmenu" ] || { echo "the search menu did not open" >&2; exit 1; }
measure "search menu, boxes empty"

head -c 8192 /dev/zero | tr '\0' 'a' | xclip -selection clipboard
xdotool key --delay 120 ctrl+v
measure "8,192 characters in the name box"
