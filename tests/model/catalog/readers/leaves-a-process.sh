#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A catalog reader that starts a process holding the answer's pipe open and ends without
# an answer; the process's id goes to the file $KORVALIS_FAKE_READER_NOTE.
sleep 600 &
echo $! >"$KORVALIS_FAKE_READER_NOTE"
exit 0
