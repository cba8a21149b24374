#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program as a native Wayland window (Qt's Wayland plugin, qt6-wayland) on a
# headless Weston: the main menu comes up under its name, and its app_id is the menu
# entry's name, by which a Wayland desktop finds the entry's icon and name for the window.
# Usage: wayland.sh KORVALIS_BINARY DESKTOP_ENTRY DEMO_COLLECTION
set -euo pipefail
bin=$1 desktop=$2 demo=$3
work=$(mktemp -d)
weston= pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$weston" ] && kill "$weston" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --no-config --backend=headless-backend.so --socket=korvalis-test --idle-time=0 \
  --width=1024 --height=768 >"$work/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/korvalis-test" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/korvalis-test" ] || fail "weston did not start: $(cat "$work/weston.log")"

cd "$work"
unset DISPLAY
# WAYLAND_DEBUG lets the client log every request it sends, the window's title and app_id too.
WAYLAND_DISPLAY=korvalis-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
  "$bin" --catalog "$demo/Korvalis.mdb" --cd "$demo/CD1" --cd "$demo/CD2" >"$work/out.log" 2>&1 &
pid=$!
for _ in $(seq 200); do
  grep -aq 'set_title("Korvalis - Hoofdmenu")' "$work/out.log" && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended: $(grep -av '^\[' "$work/out.log")"
  sleep 0.1
done
grep -aq 'set_title("Korvalis - Hoofdmenu")' "$work/out.log" \
  || fail "no Wayland window named 'Korvalis - Hoofdmenu': $(grep -av '^\[' "$work/out.log" | head)"

app_id=$(grep -ao 'set_app_id("[^"]*")' "$work/out.log" | head -n1 | sed 's/.*("\(.*\)")/\1/')
want=$(basename "$desktop" .desktop)
[ "$app_id" = "$want" ] || fail "app_id '$app_id', the menu entry is $want.desktop"
kill -0 "$pid" || fail "the program ended on its own"
echo PASS
