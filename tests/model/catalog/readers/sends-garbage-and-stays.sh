#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A catalog reader whose answer is noise, and that then goes on running.
head -c 100000 /dev/urandom >&3
exec sleep 600
