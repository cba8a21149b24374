#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program as a screen reader sees it (screen-reader.py), on a session bus of its
# own, where the accessibility bus starts when the client asks for it.
# Usage: screen-reader.sh KORVALIS_BINARY COLLECTION_DIR RECORDER
set -euo pipefail
bin=$1 collection=$2 recorder=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/window-test-lib.sh"
# The program's desktop of its own (its ZIP program the recorder, so the main menu offers no
# tool in a box); the buses keep the machine's, where the accessibility bus finds its settings.
( test_desktop "$work" "$recorder"; env -0 ) >"$work/program.env"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/screen-reader.py" "$bin" "$collection" "$work/program.env"
