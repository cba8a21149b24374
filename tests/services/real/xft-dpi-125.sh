#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the screen check on a real X server at 120 dpi (the 125 % desktop setting):
# Xvfb keeps Xft.dpi only with -noreset, else it forgets it when xrdb disconnects.
# Usage: xft-dpi-125.sh TEST_PROGRAM. Exit 77 (skipped) without Xvfb or xrdb.
set -u
program=$1
command -v Xvfb >/dev/null && command -v xrdb >/dev/null || exit 77

fifo_dir=$(mktemp -d)
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo_dir/display" 2>/dev/null &
xvfb=$!
read -r display <"$fifo_dir/display"
rm -rf "$fifo_dir"
trap 'kill $xvfb' EXIT

export DISPLAY=":$display" QT_QPA_PLATFORM=xcb KORVALIS_EXPECT_DPR=1.25
echo "Xft.dpi: 120" | xrdb -nocpp -merge || exit 1
"$program" screenInDevicePixels
