#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# After a test run: no process the run started is still running. Every
# process the tests start inherits QUARNEL_TEST_RUN=RUN from the run (other
# users' processes too: setpriv keeps the environment), so one still carrying
# it was left behind. Besides, a quarnel process started since the run began
# whose parent is gone (it now belongs to process 1) is counted, in case a
# test cleared the environment; one that carries another run's mark belongs
# to that run.
# Usage: no_leftover_processes.sh RUN   (RUN: seconds since 1970, as date +%s.%N)
set -u
run=$1
since=${run%%.*}
mark="QUARNEL_TEST_RUN=$run"

leftovers() {
  local now ticks boot pid stat fields ppid started
  # grep -z reads the environment's entries as lines.
  grep -lzxF -- "$mark" /proc/[0-9]*/environ 2>/dev/null | sed 's|^/proc/\([0-9]*\)/environ$|\1|'
  now=$(date +%s)
  ticks=$(getconf CLK_TCK)
  boot=$(awk '/^btime/ { print $2 }' /proc/stat)
  for pid in $(pgrep -x quarnel); do
    grep -qz '^QUARNEL_TEST_RUN=' "/proc/$pid/environ" 2>/dev/null && continue
    # The fields after the name, which may hold blanks: state, parent, ...,
    # the start in clock ticks after boot.
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || continue
    read -r -a fields <<<"${stat##*) }"
    [ "${fields[0]}" = Z ] && continue # ended, only not yet reaped
    ppid=${fields[1]}
    started=$((boot + fields[19] / ticks))
    [ "$ppid" = 1 ] && [ "$started" -ge "$since" ] && [ "$started" -le "$now" ] && echo "$pid"
  done
}

# A process that was just ended may take a moment to go.
for attempt in 1 2 3; do
  left=$(leftovers)
  [ -z "$left" ] && exit 0
  [ "$attempt" -lt 3 ] && sleep 1
done
echo "FAILED: the tests left these processes running:" >&2
# shellcheck disable=SC2086
ps -o pid,ppid,user,lstart,args -p "$(echo $left | tr ' ' ,)" >&2
exit 1
