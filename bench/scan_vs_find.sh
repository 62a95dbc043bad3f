#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares the detail scan (with its sort by found path) with find doing the
# like work: every *.mp3 file, letter case ignored, with its path, size and
# date printed.
#   scan_vs_find.sh [DIR]
# DIR defaults to /tmp/quarnel-bench-tree and is built by make_tree.sh when it
# is not there yet. Environment: BUILD_DIR (default build), FILES (200000),
# FOLDERS (2000), REPEATS (5).
# The script reports; it always exits with 0. Target: ratio scan/find <= 1.2.

set -uo pipefail

here=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
root=$(cd -- "$here/.." && pwd)
dir=${1:-/tmp/quarnel-bench-tree}
build=${BUILD_DIR:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
files=${FILES:-200000}
folders=${FOLDERS:-2000}
repeats=${REPEATS:-5}
target=1.2

report_failure() {
  echo "scan_vs_find: $*"
  exit 0
}

scan_bench=$build/scan_bench
[ -x "$scan_bench" ] || report_failure "no $scan_bench; run make build first"

bash "$here/make_tree.sh" "$dir" "$files" "$folders" || report_failure "could not build the tree in $dir"

now() { date +%s.%N; }
run_find() { find "$dir" -type f -iname '*.mp3' -printf '%p %s %t\n' >/dev/null; }

# Warm the cache: the folders, their entries and the inodes of the files.
find "$dir" -printf '%s %t\n' >/dev/null
"$scan_bench" "$dir" .mp3 1 >/dev/null

find_best=
for ((i = 0; i < repeats; i++)); do
  t0=$(now)
  run_find
  t1=$(now)
  find_best=$(awk -v a="$t0" -v b="$t1" -v best="$find_best" \
    'BEGIN { t = b - a; if (best == "" || t < best) best = t; printf "%.6f", best }')
done
find_count=$(find "$dir" -type f -iname '*.mp3' -printf x | wc -c)

scan_out=$("$scan_bench" "$dir" .mp3 "$repeats") || report_failure "scan_bench failed"
value() { awk -v k="$1" '$1 == k { print $2 }' <<<"$scan_out"; }
scan_best=$(value seconds)
scan_part=$(value scan_seconds)
sort_part=$(value sort_seconds)
scan_count=$(value found)

ratio=$(awk -v s="$scan_best" -v f="$find_best" 'BEGIN { if (f > 0) printf "%.2f", s / f; else print "n/a" }')
verdict=$(awk -v r="$ratio" -v t="$target" 'BEGIN { if (r == "n/a") print "n/a"; else if (r + 0 <= t + 0) print "met"; else print "NOT met" }')

echo "scan vs find on $dir (best of $repeats, cache warm)"
printf '  find:      %9.4f s  %7d files\n' "$find_best" "$find_count"
printf '  scan+sort: %9.4f s  %7d files  (scan %.4f s, sort %.4f s)\n' "$scan_best" "$scan_count" "$scan_part" "$sort_part"
echo "  ratio scan/find: $ratio (target ratio <= $target: $verdict)"
if [ "$find_count" != "$scan_count" ]; then
  echo "  note: the counts differ"
fi
exit 0
