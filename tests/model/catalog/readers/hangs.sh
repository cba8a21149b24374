#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A catalog reader that never ends, as libmdb did on a memo chain that points at itself.
exec sleep 600
