#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A catalog reader that crashes, as libmdb did on some damaged files.
# A fault, as a real crash is: a signal the reader sent itself would not end it where it is
# the first process of a namespace of its own. The stack is kept small so that it comes soon.
ulimit -s 256
overflow() { overflow; }
overflow
