#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# idle-cpu.sh KORVALIS CATALOG [SECONDS] [KORVALIS_TO_COMPARE]: the program left alone on
# its main menu with no game controller plugged in, on a fresh Xvfb screen: the CPU time
# it takes (user + system, from /proc/PID/stat) and how often it is woken (its threads'
# context switches, from /proc/PID/task/*/status) over SECONDS (60), after 5 s to settle,
# and how many threads it has then.
# With a second program (a build without the controllers, for example) both are measured
# the same way, one after the other. Run it through
# tests/smoke/with-x.sh 1024x768 96 bench/controllers/idle-cpu.sh build/korvalis FILE
set -euo pipefail
program=$1 catalog=$2 seconds=${3:-60} other=${4:-}
ticks_per_s=$(getconf CLK_TCK)

. "$(dirname "$0")/../process-cpu-lib.sh"

measure() {
  local bin work pid t0 t1 s0 s1
  bin=$(realpath "$1")
  work=$(mktemp -d)
  mkdir "$work/cd"
  (cd "$work" && exec "$bin" --catalog "$catalog" --cd "$work/cd") >/dev/null 2>&1 &
  pid=$!
  timeout 30 xdotool search --sync --onlyvisible --name '^Korvalis - Hoofdmenu$' >/dev/null \
    || { echo "no main menu from $bin" >&2; kill "$pid"; exit 1; }
  sleep 5
  t0=$(cpu_ticks "$pid") s0=$(switches "$pid")
  sleep "$seconds"
  t1=$(cpu_ticks "$pid") s1=$(switches "$pid")
  threads=$(ls "/proc/$pid/task" | wc -l)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$work"
  awk -v t=$((t1 - t0)) -v hz="$ticks_per_s" -v s=$((s1 - s0)) -v secs="$seconds" -v bin="$bin" \
    -v threads="$threads" 'BEGIN {
    printf "%-40s idle %ds: cpu %.3f s = %.3f %% of a core, %d wakeups = %.2f a second, %d threads\n",
      bin, secs, t / hz, 100 * t / hz / secs, s, s / secs, threads }'
}

measure "$program"
[ -n "$other" ] && measure "$other"
exit 0
