#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the batch command against tree and find doing the like work on the
# same folder tree: every *.mp3 file, letter case ignored, with its size and
# date, written out.
#   batch_vs_tree_find.sh [FILES] [FOLDERS]
#   1. quarnel list --type .mp3 --details --txt a.txt --htm a.htm --xls a.xls TREE
#   2. tree -H . -s -D -f --noreport -P '*.mp3' --ignore-case TREE > b.html
#   3. find TREE -type f -iname '*.mp3' -printf '%p %s %t\n' | sort > c.txt
# The tree holds FILES files (default 200000) in FOLDERS folders (default
# 2000), sizes 0 to 3 KB, and is built once by make_tree.sh under
# /tmp/quarnel-batch-tree-FILES-FOLDERS; remove it by hand when done.
# With the cache warm, each round runs the three commands one after the other;
# the median of the rounds counts (wall time; processor time, user + system,
# is shown beside it). Peak memory of the batch command is taken in
# a run of its own. Environment: BUILD_DIR (default build), ROUNDS (default 5,
# 3 from 1,000,000 files on).
# The script reports; it always exits with 0.
# Targets: ratio 1/2 <= 0.7, ratio 1/3 <= 1.0, peak memory < 400 MB.

set -uo pipefail

tree_ratio_target=0.7
find_ratio_target=1.0
memory_target=400
bench_name=batch_vs_tree_find
# shellcheck source=compare_common.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/compare_common.sh"

command -v tree >/dev/null || report_failure "tree is not installed"

enter_scratch_folder

run_batch() { "$quarnel" list --type .mp3 --details --txt a.txt --htm a.htm --xls a.xls "$dir"; }
run_tree() { tree -H . -s -D -f --noreport -P '*.mp3' --ignore-case "$dir" >b.html; }
run_find() { find "$dir" -type f -iname '*.mp3' -printf '%p %s %t\n' | sort >c.txt; }

# Wall and processor seconds (user + system, children included) of one run of
# the given function, as "WALL CPU"; "fail" when it failed. Processor time is
# shown as well because on a busy machine it varies less than wall time.
timed() {
  local TIMEFORMAT='%3R %3U %3S' t
  t=$({ time "$1" 2>>errors.txt; } 2>&1) || { echo fail; return; }
  awk '{ printf "%.3f %.3f", $1, $2 + $3 }' <<<"$t"
}

# Peak memory (MB) of one batch run: /usr/bin/time -v where present, else the
# highest VmHWM seen while polling /proc.
peak_mb() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -v -o time.txt "$quarnel" list --type .mp3 --details \
      --txt a.txt --htm a.htm --xls a.xls "$dir" 2>>errors.txt || return 1
    awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); printf "%.1f", $2 / 1024 }' time.txt
  else
    "$quarnel" list --type .mp3 --details --txt a.txt --htm a.htm --xls a.xls "$dir" 2>>errors.txt &
    local pid=$! kb=0 v
    while v=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) && [ -n "$v" ]; do
      ((v > kb)) && kb=$v
      sleep 0.02
    done
    wait "$pid" || return 1
    awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }'
  fi
}

# Warm the cache: the folders, their entries and the inodes of the files; then
# one unmeasured run of each command.
find "$dir" -printf '%s %t\n' >/dev/null
run_batch 2>>errors.txt || report_failure "the batch command failed: $(tail -n 3 errors.txt)"
run_tree 2>>errors.txt || report_failure "tree failed: $(tail -n 3 errors.txt)"
run_find 2>>errors.txt || report_failure "find failed: $(tail -n 3 errors.txt)"

batch_times=() tree_times=() find_times=()
batch_cpu=() tree_cpu=() find_cpu=()
for ((i = 0; i < rounds; i++)); do
  read -r t c <<<"$(timed run_batch)"
  [ "$t" = fail ] && report_failure "the batch command failed: $(tail -n 3 errors.txt)"
  batch_times+=("$t") batch_cpu+=("$c")
  read -r t c <<<"$(timed run_tree)"
  [ "$t" = fail ] && report_failure "tree failed: $(tail -n 3 errors.txt)"
  tree_times+=("$t") tree_cpu+=("$c")
  read -r t c <<<"$(timed run_find)"
  [ "$t" = fail ] && report_failure "find failed: $(tail -n 3 errors.txt)"
  find_times+=("$t") find_cpu+=("$c")
done

peak=$(peak_mb) || peak=n/a

batch_median=$(median "${batch_times[@]}")
tree_median=$(median "${tree_times[@]}")
find_median=$(median "${find_times[@]}")
tree_ratio=$(ratio "$batch_median" "$tree_median")
find_ratio=$(ratio "$batch_median" "$find_median")
batch_cpu_median=$(median "${batch_cpu[@]}")
tree_cpu_median=$(median "${tree_cpu[@]}")
find_cpu_median=$(median "${find_cpu[@]}")
memory_verdict=$(awk -v m="$peak" -v t="$memory_target" 'BEGIN { if (m == "n/a") print "n/a"; else if (m + 0 < t + 0) print "met"; else print "NOT met" }')

find_count=$(wc -l <c.txt)
batch_count=$(grep -cE '^ *[0-9]+\. ' a.txt)
list_times() { awk '{ for (i = 1; i <= NF; i++) printf "%s%.3f", (i > 1 ? " " : ""), $i }' <<<"$*"; }

echo "batch command vs tree and find on $dir"
echo "($files files in $folders folders; median of $rounds rounds, cache warm)"
echo "                      wall      processor  wall of each round"
printf '  1 quarnel list: %8.3f s  %8.3f s  (%s)  %d files\n' "$batch_median" "$batch_cpu_median" "$(list_times "${batch_times[@]}")" "$batch_count"
printf '  2 tree -H:      %8.3f s  %8.3f s  (%s)\n' "$tree_median" "$tree_cpu_median" "$(list_times "${tree_times[@]}")"
printf '  3 find | sort:  %8.3f s  %8.3f s  (%s)  %d files\n' "$find_median" "$find_cpu_median" "$(list_times "${find_times[@]}")" "$find_count"
echo "  ratio 1/2: $tree_ratio (target ratio 1/2 <= $tree_ratio_target: $(verdict "$tree_ratio" "$tree_ratio_target"))"
echo "  ratio 1/3: $find_ratio (target ratio 1/3 <= $find_ratio_target: $(verdict "$find_ratio" "$find_ratio_target"))"
echo "  by processor time: ratio 1/2 $(ratio "$batch_cpu_median" "$tree_cpu_median"), ratio 1/3 $(ratio "$batch_cpu_median" "$find_cpu_median")"
echo "  peak memory of 1: $peak MB (target < $memory_target MB: $memory_verdict)"
[ "$batch_count" != "$find_count" ] && echo "  note: the counts differ"
exit 0
