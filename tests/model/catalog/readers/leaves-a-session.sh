#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A catalog reader that starts a process in a session of its own, outside the reader's
# process group, and ends without an answer; the process writes its id, as the system
# outside the reader sees it, to the file $KORVALIS_FAKE_READER_NOTE.
setsid sh -c 'read -r stat </proc/self/stat; echo "${stat%% *}" >"$KORVALIS_FAKE_READER_NOTE"; exec sleep 600' \
    </dev/null >/dev/null 2>&1 3>&- &
while [ ! -s "$KORVALIS_FAKE_READER_NOTE" ]; do sleep 0.01; done
exit 0
