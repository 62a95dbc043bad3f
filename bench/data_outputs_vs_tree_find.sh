#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the command's data outputs against tree and find writing the like
# data of the same folder tree: every *.mp3 file, letter case ignored, with
# its size and date.
#   data_outputs_vs_tree_find.sh [FILES] [FOLDERS]
#   1. quarnel list --type .mp3 --details --csv a.csv TREE
#   2. quarnel list --type .mp3 --details --json a.json TREE
#   3. quarnel list --type .mp3 --details --xlsx a.xlsx TREE
#   4. tree -J -s -D -f --noreport -P '*.mp3' --ignore-case TREE > b.json
#   5. find TREE -type f -iname '*.mp3' -printf CSV | sort > c.csv
# The tree is the one batch_vs_tree_find.sh uses (make_tree.sh). With the
# cache warm, each round runs the five one after the other; the median of the
# rounds counts (wall time). Peak memory of 1 to 3 is taken in runs of their
# own. Environment: BUILD_DIR (default build), ROUNDS (default 5, 3 from
# 1,000,000 files on). The script reports; it always exits with 0.
# Targets: each of 1 to 3 <= 1.0 x 4 and <= 1.0 x 5; peak memory < 400 MB.

set -uo pipefail

ratio_target=1.0
memory_target=400
bench_name=data_outputs_vs_tree_find
# shellcheck source=compare_common.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/compare_common.sh"

command -v tree >/dev/null || report_failure "tree is not installed"

enter_scratch_folder

run_csv() { "$quarnel" list --type .mp3 --details --csv a.csv "$dir"; }
run_json() { "$quarnel" list --type .mp3 --details --json a.json "$dir"; }
run_xlsx() { "$quarnel" list --type .mp3 --details --xlsx a.xlsx "$dir"; }
run_tree() { tree -J -s -D -f --noreport -P '*.mp3' --ignore-case "$dir" >b.json; }
run_find() {
  find "$dir" -type f -iname '*.mp3' \
    -printf '"%f","%h",%s,".mp3",%TY-%Tm-%TdT%TH:%TM:%.2TS%Tz,"%p"\n' | sort >c.csv
}

timed() {
  local TIMEFORMAT='%3R' t
  t=$({ time "$1" 2>>errors.txt; } 2>&1) || { echo fail; return; }
  echo "$t"
}
peak_mb() {
  [ -x /usr/bin/time ] || { echo n/a; return; }
  /usr/bin/time -v -o time.txt "$quarnel" list --type .mp3 --details "$@" "$dir" 2>>errors.txt || { echo n/a; return; }
  awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); printf "%.1f", $2 / 1024 }' time.txt
}

find "$dir" -printf '%s %t\n' >/dev/null
for f in run_csv run_json run_xlsx run_tree run_find; do
  "$f" 2>>errors.txt || report_failure "$f failed: $(tail -n 3 errors.txt)"
done

declare -A times
for ((i = 0; i < rounds; i++)); do
  for f in run_csv run_json run_xlsx run_tree run_find; do
    t=$(timed "$f")
    [ "$t" = fail ] && report_failure "$f failed: $(tail -n 3 errors.txt)"
    times[$f]="${times[$f]:-} $t"
  done
done

declare -A med
for f in run_csv run_json run_xlsx run_tree run_find; do med[$f]=$(median ${times[$f]}); done

echo "data outputs vs tree -J and find -printf (CSV) on $dir"
echo "($files files in $folders folders; median wall time of $rounds rounds, cache warm)"
printf '  4 tree -J:           %8.3f s\n' "${med[run_tree]}"
printf '  5 find -printf|sort: %8.3f s\n' "${med[run_find]}"
for f in csv json xlsx; do
  m=${med[run_$f]}
  rt=$(ratio "$m" "${med[run_tree]}")
  rf=$(ratio "$m" "${med[run_find]}")
  peak=$(peak_mb "--$f" "a.$f")
  printf '  quarnel --%-5s %8.3f s  vs tree -J %s (%s)  vs find %s (%s)  peak %s MB (%s)\n' "$f" "$m" \
    "$rt" "$(verdict "$rt" "$ratio_target")" "$rf" "$(verdict "$rf" "$ratio_target")" "$peak" \
    "$(awk -v m="$peak" -v t="$memory_target" 'BEGIN { if (m == "n/a") print "n/a"; else if (m + 0 < t + 0) print "met"; else print "NOT met" }')"
done
echo "  rows: csv $(($(wc -l <a.csv) - 1)), find $(wc -l <c.csv)"
exit 0
