#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A catalog reader whose answer is noise.
head -c 100000 /dev/urandom >&3
