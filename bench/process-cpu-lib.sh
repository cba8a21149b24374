# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmarks that measure what a program costs while it waits.

# The CPU time process $1 has taken (user + system, in clock ticks of getconf CLK_TCK).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# How often the threads of process $1 have been switched out (woken and put to sleep).
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null \
    | awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { print n + 0 }'
}
