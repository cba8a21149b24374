#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A catalog reader that crashes, as libmdb did on some damaged files.
kill -SEGV $$
