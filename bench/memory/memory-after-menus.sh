#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# memory-after-menus.sh KORVALIS CATALOG [RUNS]: the program's resident memory once the
# catalog is read and its orders are made, and again after the user has been in all four
# menus (main menu, search menu, detail menu, visual index, back to the main menu, by
# clicks in the real window), beside the highest resident memory of the program and its
# catalog reader together from the start (sampled every millisecond by
# build/bench/memory_watch, or MEMORY_WATCH). Each figure is printed next to its goal.
# Run it through
#   tests/smoke/with-x.sh 1024x768 96 bench/memory/memory-after-menus.sh build/korvalis FILE
# (build/bench/write_bench_catalog 500000 FILE writes the benchmarks' 500,000-row catalog).
# MB are 10^6 bytes.
set -euo pipefail
program=$1 catalog=$2 runs=${3:-3}
watch=${MEMORY_WATCH:-$(dirname "$program")/bench/memory_watch}
work=$(mktemp -d)
watcher=
trap '[ -n "$watcher" ] && kill "$watcher" 2>/dev/null; rm -rf "$work"' EXIT
tpp=15
log=$work/log
. "$(dirname "$0")/../../tests/smoke/window-test-lib.sh"
mkdir "$work/cd"

mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k * 1024 / 1e6 }'; }
field() { sed -n "s/.* $1=\([0-9]*\).*/\1/p" <<<"$2"; }
rss_kb() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$1/status"; }

# Waits until the program has no process below it (the reader is gone) and its resident
# memory has held within 1 MB for a second.
settle() {
  local pid=$1 last=0 same=0 now
  for _ in $(seq 600); do
    now=$(rss_kb "$pid")
    if [ -z "$(cat /proc/"$pid"/task/*/children 2>/dev/null | tr -d ' \n')" ] &&
      [ $(( now > last ? now - last : last - now )) -lt 1024 ]; then
      same=$((same + 1))
      [ "$same" -ge 5 ] && return 0
    else
      same=0
    fi
    last=$now
    sleep 0.2
  done
  fail "the program's memory did not settle"
}

# mark N: the watcher's line "mark N ...".
mark() {
  kill -USR1 "$watcher"
  for _ in $(seq 100); do
    grep -q "^mark $1 " "$work/report" && { grep "^mark $1 " "$work/report"; return 0; }
    sleep 0.05
  done
  fail "no mark $1 from the watcher"
}

one_run() {
  : >"$work/report"
  "$watch" "$work/report" "$program" --catalog "$catalog" --cd "$work/cd" >"$log" 2>&1 &
  watcher=$!
  for _ in $(seq 100); do grep -q '^pid ' "$work/report" && break; sleep 0.05; done
  local pid
  pid=$(sed -n 's/^pid //p' "$work/report")
  win=$(timeout 20 xdotool search --sync --name '^Korvalis - Hoofdmenu$' | head -n1) ||
    fail "no window named 'Korvalis - Hoofdmenu'"
  settle "$pid"
  loaded=$(mark 1)
  click 3105 7170 855 855   # main menu: SuchenMenuAufrufen
  wait_title "Korvalis - Zoekmenu"
  sleep 1
  click 8040 6360 1575 360  # search menu: DetailAufrufen
  wait_title "Korvalis - Detailmenu"
  sleep 1
  click 2040 7200 855 765   # detail menu: VisuellerIndexButtomAufrufen
  wait_title "Korvalis - Visuele index"
  sleep 1
  click 990 7185 795 780    # visual index: HauptmenuAufrufen
  wait_title "Korvalis - Hoofdmenu"
  settle "$pid"
  menus=$(mark 2)
  kill "$pid"
  wait "$watcher" 2>/dev/null || true
  watcher=

  local steady after peak ratio
  steady=$(field program "$loaded")
  after=$(field program "$menus")
  peak=$(field peak_together "$loaded")
  ratio=$(awk -v p="$peak" -v s="$steady" 'BEGIN { printf "%.2f", p / s }')
  printf 'after the load:          %6s MB  (anonymous %s, files %s, shared memory %s)\n' "$(mb "$steady")" \
    "$(mb "$(field anon "$loaded")")" "$(mb "$(field file "$loaded")")" "$(mb "$(field shmem "$loaded")")"
  printf 'after all four menus:    %6s MB  goal < 250 MB  (anonymous %s, files %s, shared memory %s)\n' \
    "$(mb "$after")" "$(mb "$(field anon "$menus")")" "$(mb "$(field file "$menus")")" \
    "$(mb "$(field shmem "$menus")")"
  printf 'peak of program and reader together, start to the load: %s MB = %sx after the load  goal <= 1.1x\n' \
    "$(mb "$peak")" "$ratio"
  printf '  at that peak: program %s MB, reader %s MB; the reader alone at most %s MB\n' \
    "$(mb "$(field peak_program "$loaded")")" "$(mb "$(field peak_others "$loaded")")" \
    "$(mb "$(field peak_others_alone "$loaded")")"
}

for run in $(seq "$runs"); do
  echo "run $run: $catalog"
  one_run
done
