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
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${envs[@]}" "$bin" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$want" ] || ! grep -q -- "$pattern" "$work/out" "$work/err"; then
    echo "FAIL: ${envs[*]} korvalis $*: exit $got (want $want), output:" >&2
    cat "$work/out" "$work/err" >&2
    failures=$((failures + 1))
  elif grep -q -i 'reinstalling\|core dumped\|could not connect to display' "$work/err"; then
    echo "FAIL: ${envs[*]} korvalis $*: Qt's own abort text:" >&2; cat "$work/err" >&2
    failures=$((failures + 1))
  fi
}

expect 2 'no display to show the menus on' -- --
expect 2 'cannot open the display ":998"' DISPLAY=:998 --
expect 2 'cannot open the display ":997"' DISPLAY=:998 -- -display :997
expect 2 "unknown option '-v'" DISPLAY=:998 -- -v
expect 2 "unexpected argument 'x.mdb'" -- x.mdb
expect 0 'Usage: korvalis' DISPLAY=:998 -- --help
expect 0 'korvalis [0-9]' -- --version

[ "$failures" = 0 ] && echo PASS
exit "$failures"
