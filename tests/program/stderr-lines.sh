#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's stderr: the catalog found nowhere is a message of several lines (the
# places searched, what to do), each with the program's name in front. (Qt's own warnings
# keep Qt's form: the name marks the program's own complaints.)
# Usage: stderr-lines.sh KORVALIS_BINARY
set -euo pipefail
bin=$(realpath "$1")
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; echo "--- stderr:" >&2; cat "$work/err" >&2; exit 1; }

mkdir "$work/cd"
cd "$work"
QT_QPA_PLATFORM=offscreen "$bin" --cd "$work/cd" 2>"$work/err" >/dev/null &
pid=$!
# up to a minute: on a loaded machine the start alone can take seconds
for _ in $(seq 600); do grep -q -- '--catalog BESTAND' "$work/err" && break; sleep 0.1; done
sleep 0.5
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=

grep -q 'nergens gevonden' "$work/err" || fail "no message about the catalog found nowhere"
grep -q '(de werkmap)' "$work/err" || fail "the message does not name the working directory"
lines=$(grep -E 'nergens gevonden|\(de werkmap\)|\(cd-station 1\)|Plaats een cd' "$work/err" || true)
[ "$(wc -l <<<"$lines")" -eq 4 ] || fail "the message is not the four lines expected"
bad=$(grep -v '^korvalis: ' <<<"$lines" || true)
[ -z "$bad" ] || fail "lines without the program's name in front: $bad"
echo "PASS"
