#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A catalog reader that ran into its memory limit.
exit 3
