#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A catalog reader that announces one row with 128 M characters, then sends four bytes.
printf 'KorvCat1\001\000\000\000\000\000\000\000\001\000\000\000\000\000\000\000' >&3
printf '\000\000\000\010\000\000\000\000abcd' >&3
