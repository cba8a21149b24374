#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a real window: the frame carries the program's icon in the sizes
# the face painter painted, and a window class that matches the menu entry, so that the
# desktop's task bar shows the icon and groups the window with its menu entry.
# Usage: window-icon.sh KORVALIS_BINARY DESKTOP_ENTRY
set -euo pipefail
bin=$1 desktop=$2
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cd "$work"
"$bin" --cd "$work" >"$work/out.log" 2>&1 &
pid=$!
win=$(timeout 20 xdotool search --sync --name '^Korvalis - Hoofdmenu$' | head -n1) \
  || fail "no window named 'Korvalis - Hoofdmenu' ($(cat "$work/out.log"))"

# all of the property, not only xprop's first few kilobytes; the icon follows the first
# paint, so it may come a moment after the window
for _ in $(seq 100); do
  xprop -len 100000000 -id "$win" _NET_WM_ICON >"$work/icon.txt"
  grep -q 'Icon (' "$work/icon.txt" && break
  sleep 0.1
done
grep -q 'Icon (' "$work/icon.txt" || fail "the window has no icon: $(head -c 300 "$work/icon.txt")"
for size in 16 22 24 32 48 64 128 256; do
  grep -q "Icon ($size x $size)" "$work/icon.txt" || fail "the window icon lacks the ${size}x$size picture"
done

wm_class=$(xprop -id "$win" WM_CLASS | sed -n 's/.*= "\([^"]*\)", "\([^"]*\)"/\2/p')
want=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ "$wm_class" = "$want" ] || fail "window class '$wm_class', the menu entry says '$want'"
echo PASS
