#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's start when its main thread comes late to QApplication, as on a busy
# machine: the threads started before it must not run Qt meanwhile. Qt takes the first
# thread that uses it for its main thread ("WARNING: QApplication was not created in the
# main() thread."), and a thread that reads a picture while QApplication starts builds
# Qt's list of plugin folders as QApplication's start takes it away, a crash at start
# (SIGSEGV in QCoreApplication::libraryPathsLocked).
# First one start with QApplication 300 ms late, where every such thread runs first;
# then STARTS starts late by a random 0 to 3 ms each, which land QApplication's start
# inside those threads' work. Each start must show the main menu, stay alive and print
# nothing of Qt's warning. Run inside with-x.sh.
# Usage: late-application.sh KORVALIS LATE_LIBRARY CATALOG [STARTS]
set -uo pipefail
bin=$1 late=$2 catalog=$3 starts=${4:-20}
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/cd"
# A sanitized build wants its runtime first among the libraries; the preloaded one needs no checks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
failures=0

# start DELAY: one start with QApplication late by DELAY (see LateApplication.cpp).
start() {
  KORVALIS_LATE_APPLICATION_US=$1 LD_PRELOAD=$late "$bin" --catalog "$catalog" --cd "$work/cd" >"$work/out" 2>&1 &
  pid=$!
  local shown=
  for _ in $(seq 600); do # a minute, for a machine under load
    kill -0 "$pid" 2>/dev/null || break
    if xdotool search --onlyvisible --name '^Korvalis - Hoofdmenu$' >/dev/null 2>&1; then shown=1; break; fi
    sleep 0.1
  done
  local alive=
  kill -0 "$pid" 2>/dev/null && alive=1
  kill "$pid" 2>/dev/null
  wait "$pid"
  local status=$?
  pid=
  local fault=
  [ -z "$shown" ] && fault="no main menu"
  [ -z "$alive" ] && fault="${fault:+$fault, }ended with status $status"
  grep -q 'not created in the main() thread' "$work/out" && fault="${fault:+$fault, }Qt took another thread for its main thread"
  if [ -n "$fault" ]; then
    echo "FAIL: QApplication late by $1 us: $fault; output:" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
  fi
}

start 300000
for _ in $(seq "$starts"); do start up-to:3000; done
echo "$((starts + 1)) starts, $failures failed"
[ "$failures" = 0 ] && echo PASS
[ "$failures" = 0 ]
