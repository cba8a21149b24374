#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the program says when it cannot start, run as a user would, with no X server:
# each case gives its exit code and a message of its own on stderr (no core dump, no
# Qt abort text).
# Usage: startup-messages.sh KORVALIS_BINARY
set -uo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect CODE PATTERN -- ENV... -- ARGS...
expect() {
  local want=$1 pattern=$2; shift 2
  local envs=()
  while [ "$1" != "--" ]; do envs+=("$1"); shift; done
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR -u XDG_SESSION_TYPE \
    "${envs[@]}" "$bin" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$want" ] || ! grep -q -- "$pattern" "$work/out" "$work/err"; then
    echo "FAIL: ${envs[*]} korvalis $*: exit $got (want $want), output:" >&2
    cat "$work/out" "$work/err" >&2
    failures=$((failures + 1))
  elif grep -q -i 'reinstalling\|core dumped\|could not connect to display\|wl_display\|platform plugin' "$work/err"; then
    echo "FAIL: ${envs[*]} korvalis $*: Qt's own abort text:" >&2; cat "$work/err" >&2
    failures=$((failures + 1))
  fi
}

expect 2 'no display to show the menus on' -- --
expect 2 'cannot open the display ":998"' DISPLAY=:998 --
expect 2 'cannot open the display ":997"' DISPLAY=:998 -- -display :997
# Wayland: a compositor that has gone, none where Qt's Wayland plugin looks, or no folder
# to look in; with an X display that cannot be opened either, both are named.
expect 2 'cannot reach the Wayland display "gone": no compositor listens at' WAYLAND_DISPLAY=gone "XDG_RUNTIME_DIR=$work" --
expect 2 'cannot reach the Wayland display "wayland-0"' QT_QPA_PLATFORM=wayland "XDG_RUNTIME_DIR=$work" --
expect 2 'XDG_RUNTIME_DIR, the folder of its socket, is not set' QT_QPA_PLATFORM=wayland --
expect 2 'cannot reach the Wayland display "gone".*; cannot open the display ":998"' WAYLAND_DISPLAY=gone \
  "XDG_RUNTIME_DIR=$work" DISPLAY=:998 --
expect 2 "unknown option '-v'" DISPLAY=:998 -- -v
expect 2 "'x.mdb' is no file" -- x.mdb
expect 0 'Usage: korvalis' DISPLAY=:998 -- --help
expect 0 'korvalis [0-9]' -- --version
expect 2 "unexpected argument 'extra'" -- --version extra

[ "$failures" = 0 ] && echo PASS
exit "$failures"
