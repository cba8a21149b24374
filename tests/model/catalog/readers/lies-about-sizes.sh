#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A catalog reader that announces one row whose first field has 128 M characters, more
# than its memory limit allows, then sends four bytes and no memory.
printf 'KorvCat2\001\000\000\000\000\000\000\000\001\000\000\000\000\000\000\000' >&3
printf '\001\000\000\000\000\000\000\000\000\000\000\010\000\000\000\000abcd' >&3
