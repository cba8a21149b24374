#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A catalog reader that sets no limits of its own: it writes the ones it runs under and its
# process group to the file $KORVALIS_FAKE_READER_NOTE, and ends as if out of memory.
{
    cat /proc/self/limits
    echo "group $(cut -d' ' -f5 /proc/$$/stat) self $$"
} >"$KORVALIS_FAKE_READER_NOTE"
exit 3
