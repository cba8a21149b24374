#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# user-window.sh BUILD CATALOG: the real program in a real window, timed as its user sees
# it, from the event to the drawing on the X screen (X DAMAGE, build/bench/draw_timer):
# - the first paint of the main menu after exec, against a bare Qt window of the same
#   title and size (build/bench/bare_window), the two started by turns;
# - on the search menu over CATALOG: "a", "l", "p" and BackSpace typed into the
#   description box Text3 after a clear (which puts the focus there), then into the name
#   box Text2, each sequence after a clear.
# Prints one line per figure: median, min and max of the runs (15 starts of each by
# default, USER_WINDOW_STARTS: on a busy machine one start can take twice another). Run
# it on a screen of its own: tests/smoke/with-x.sh 1024x768 96 bench/window/user-window.sh
# build CATALOG.
set -euo pipefail
build=$(cd "$1" && pwd) catalog=$2
starts=${USER_WINDOW_STARTS:-15} rounds=${USER_WINDOW_ROUNDS:-5}
draw=$build/bench/draw_timer bare=$build/bench/bare_window program=$build/korvalis
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/cd1" "$work/cd2"
cd "$work"

# stats LABEL GOAL VALUES...: one line with the median, min and max.
stats() {
  local label=$1 goal=$2
  shift 2
  printf '%s\n' "$@" | sort -g | awk -v label="$label" -v goal="$goal" '
    { v[NR] = $1 }
    END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%-58s goal %-9s median %7.2f ms  (min %.2f, max %.2f, %d runs)\n", label, goal, m, v[1], v[NR], NR }'
}

# First paint: the two started by turns, after one start of each not counted.
title='Korvalis - Hoofdmenu'
"$draw" first-paint "$title" "$bare" >/dev/null
"$draw" first-paint "$title" "$program" --catalog "$catalog" --cd "$work/cd1" --cd "$work/cd2" >/dev/null
bare_ms=() ours_ms=() ratios=()
for _ in $(seq "$starts"); do
  b=$("$draw" first-paint "$title" "$bare")
  o=$("$draw" first-paint "$title" "$program" --catalog "$catalog" --cd "$work/cd1" --cd "$work/cd2")
  bare_ms+=("$b") ours_ms+=("$o")
  ratios+=("$(awk -v a="$o" -v b="$b" 'BEGIN { printf "%.3f", a / b }')")
done
stats "first paint: bare Qt window 720x540" "-" "${bare_ms[@]}"
stats "first paint: main menu ($(basename "$catalog"))" "-" "${ours_ms[@]}"
printf '%s\n' "${ratios[@]}" | sort -g | awk -v n="$starts" '{ v[NR] = $1 }
  END { printf "%-58s goal %-9s median %7.2fx    (min %.2fx, max %.2fx, pair by pair)\n",
        "first paint: main menu / bare window", "<= 1.3x", v[int((NR + 1) / 2)], v[1], v[NR] }'

# The search menu.
"$program" --catalog "$catalog" --cd "$work/cd1" --cd "$work/cd2" >"$work/log" 2>&1 &
pid=$!
win=$(timeout 20 xdotool search --sync --name "^$title\$" | head -n1)
xdotool windowactivate --sync "$win" 2>/dev/null || true
sleep 1
xdotool key --delay 150 Tab Tab Return
for _ in $(seq 100); do [ "$(xdotool getwindowname "$win")" = 'Korvalis - Zoekmenu' ] && break; sleep 0.1; done
[ "$(xdotool getwindowname "$win")" = 'Korvalis - Zoekmenu' ] || { echo "the search menu did not open" >&2; exit 1; }
sleep 2  # the catalog and its orders are there

# Design rectangles (twips, 15 a pixel at 96 dpi): the clear hot spot and the name box.
clear_at=click:$(( (1335 + 8280 / 2) / 15 )),$(( (2355 + 450 / 2) / 15 ))
text2_at=click:$(( (1485 + 3300 / 2) / 15 )),$(( (1935 + 270 / 2) / 15 ))
declare -A times
for _ in $(seq "$rounds"); do
  # Text3: where the clear leaves the focus.
  while read -r step ms; do times[text3_$step]+="$ms "; done < <("$draw" steps "$win" "$clear_at" key:a key:l key:p key:BackSpace)
  while read -r step ms; do times[text2_$step]+="$ms "; done < <("$draw" steps "$win" "$clear_at" "$text2_at" key:a key:l key:p key:BackSpace)
done
rows=$(basename "$catalog")
for box in text3 text2; do
  name=Text3 goal='< 16 ms'
  [ $box = text2 ] && name=Text2
  # shellcheck disable=SC2086
  stats "click on the clear (SucheLöschenAufrufen), $rows" "-" ${times[${box}_$clear_at]}
  for k in a l p BackSpace; do
    label="key \"$k\" in $name after a clear"
    [ $k = l ] && label="key \"l\" in $name (\"al\")"
    [ $k = p ] && label="key \"p\" in $name (\"alp\")"
    [ $k = BackSpace ] && label="BackSpace in $name (\"al\" again)"
    # shellcheck disable=SC2086
    stats "$label, $rows" "$goal" ${times[${box}_key:$k]}
  done
done
