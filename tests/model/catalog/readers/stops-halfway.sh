#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A catalog reader that ends after the mark and the kind of its answer.
printf 'KorvCat2\001\000\000\000\000\000\000\000' >&3
