#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A catalog reader that sets no limits of its own: it writes the ones it runs under, its
# process group, its id as the system outside sees it and its id as it sees it itself to
# the file $KORVALIS_FAKE_READER_NOTE, and ends as if out of memory.
read -r stat </proc/self/stat
set -- ${stat##*) }
{
    cat /proc/self/limits
    echo "group $3 self ${stat%% *} inside $$"
} >"$KORVALIS_FAKE_READER_NOTE"
exit 3
