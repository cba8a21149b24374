#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A catalog reader that prints warnings, as libmdb does on a damaged file, and then crashes.
for n in 1 2 3 4 5 6 7 8 9 10; do
    echo "warning: Invalid data location detected in mdb_crack_row. Table:MSysObjects Column:$n" >&2
    echo "noise on the output $n"
done
# A fault, as a real crash is: a signal the reader sent itself would not end it where it is
# the first process of a namespace of its own. The stack is kept small so that it comes soon.
ulimit -s 256
overflow() { overflow; }
overflow
