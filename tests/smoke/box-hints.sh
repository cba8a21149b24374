#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's message boxes are dialogs to the window manager: first of their window
# types _NET_WM_WINDOW_TYPE_DIALOG, modal, transient for another window, Motif hints
# without minimise or maximise, and (openbox here) no maximise among the allowed actions.
# Openbox still allows every dialog to be minimised, whatever the hints say (its
# client.c: "dont let mwm hints kill any buttons"); that is the window manager's rule.
# Each case starts the program where it shows a box at once: a catalog that does not
# exist ("Korvalis") and, on a small screen, the warning ("Error").
# Run inside with-x.sh. Usage: box-hints.sh KORVALIS TITLE
set -euo pipefail
bin=$1 title=$2
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/cd"
cd "$work"
"$bin" --catalog "$work/none.mdb" --cd "$work/cd" >"$work/out.log" 2>&1 &
pid=$!
box=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" | head -n1) || fail "no box titled '$title'"
sleep 0.5
types=$(xprop -id "$box" _NET_WM_WINDOW_TYPE)
echo "$types"
[[ $types == *"= _NET_WM_WINDOW_TYPE_DIALOG"* ]] || fail "the box is not first of all a dialog: $types"
xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "the box is not modal"
xprop -id "$box" WM_TRANSIENT_FOR | grep -q 'window id' || fail "the box is transient for no window"
# _MOTIF_WM_HINTS: flags, functions (8 minimise, 16 maximise), decorations (32, 64)
read -r _ functions decorations _ < <(xprop -id "$box" _MOTIF_WM_HINTS | sed 's/.*= //; s/,/ /g')
echo "Motif functions $functions, decorations $decorations"
(( (functions & 24) == 0 )) || fail "the Motif hints offer minimise or maximise ($functions)"
(( (decorations & 96) == 0 )) || fail "the Motif hints ask for minimise or maximise buttons ($decorations)"
actions=$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)
echo "$actions"
[[ $actions != *MAXIMIZE* ]] || fail "the window manager lets the box be maximised: $actions"
echo PASS
