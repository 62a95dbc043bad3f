#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares a whole folder tree listing (scan, sort, and the text, grid and HTML
# views) with tree writing the like HTML page: every *.mp3 file, letter case
# ignored, with its full path, size and date.
#   listing_vs_tree.sh [DIR]
# DIR defaults to /tmp/quarnel-bench-tree and is built by make_tree.sh when it
# is not there yet. Environment: BUILD_DIR (default build), FILES (200000),
# FOLDERS (2000), REPEATS (5; 3 to 5 runs, the best counts).
# The listing runs twice: with names, and with full paths linked to the files.
# Its peak memory is measured in a process of its own that lists once.
# The script reports; it always exits with 0.
# Targets: ratio listing/tree <= 0.7, peak memory < 400 MB.

set -uo pipefail

here=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
root=$(cd -- "$here/.." && pwd)
dir=${1:-/tmp/quarnel-bench-tree}
build=${BUILD_DIR:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
files=${FILES:-200000}
folders=${FOLDERS:-2000}
repeats=${REPEATS:-5}
case $repeats in '' | *[!0-9]*) repeats=5 ;; esac
((repeats < 3)) && repeats=3
((repeats > 5)) && repeats=5
ratio_target=0.7
memory_target=400

report_failure() {
  echo "listing_vs_tree: $*"
  exit 0
}

listing_bench=$build/listing_bench
[ -x "$listing_bench" ] || report_failure "no $listing_bench; run make build first"
command -v tree >/dev/null || report_failure "tree is not installed"

bash "$here/make_tree.sh" "$dir" "$files" "$folders" || report_failure "could not build the tree in $dir"

now() { date +%s.%N; }
run_tree() { tree -H . -s -D -f --noreport -P '*.mp3' --ignore-case "$dir" >/dev/null; }
value() { awk -v k="$1" '$1 == k { print $2 }' <<<"$2"; }

# Warm the cache: the folders, their entries and the inodes of the files.
find "$dir" -printf '%s %t\n' >/dev/null
run_tree
"$listing_bench" "$dir" 1 >/dev/null

tree_best=
for ((i = 0; i < repeats; i++)); do
  t0=$(now)
  run_tree
  t1=$(now)
  tree_best=$(awk -v a="$t0" -v b="$t1" -v best="$tree_best" \
    'BEGIN { t = b - a; if (best == "" || t < best) best = t; printf "%.6f", best }')
done
tree_count=$(find "$dir" -type f -iname '*.mp3' -printf x | wc -c)

names_out=$("$listing_bench" "$dir" "$repeats") || report_failure "listing_bench failed"
full_out=$("$listing_bench" "$dir" "$repeats" --full-path) || report_failure "listing_bench --full-path failed"

# Peak memory of one listing, each variant in a process of its own. VmHWM comes
# from the program; /usr/bin/time -v, where present, confirms it from outside.
peak_of() {
  local out peak max_kb
  if [ -x /usr/bin/time ]; then
    out=$(/usr/bin/time -v "$listing_bench" "$dir" 1 "$@" 2>&1) || return 1
    max_kb=$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' <<<"$out")
  else
    out=$("$listing_bench" "$dir" 1 "$@") || return 1
    max_kb=
  fi
  peak=$(value peak_mb "$out")
  if [ -n "$max_kb" ]; then
    echo "$peak $(awk -v k="$max_kb" 'BEGIN { printf "%.1f", k / 1024 }')"
  else
    echo "$peak -"
  fi
}
read -r names_peak names_time_peak < <(peak_of) || report_failure "listing_bench (memory run) failed"
read -r full_peak full_time_peak < <(peak_of --full-path) || report_failure "listing_bench --full-path (memory run) failed"

ratio_of() { awk -v s="$1" -v t="$tree_best" 'BEGIN { if (t > 0 && s != "") printf "%.2f", s / t; else print "n/a" }'; }
ratio_verdict() { awk -v r="$1" -v t="$ratio_target" 'BEGIN { if (r == "n/a") print "n/a"; else if (r + 0 <= t + 0) print "met"; else print "NOT met" }'; }
memory_verdict() { awk -v m="$1" -v t="$memory_target" 'BEGIN { if (m == "" || m + 0 < 0) print "n/a"; else if (m + 0 < t + 0) print "met"; else print "NOT met" }'; }

names_best=$(value seconds "$names_out")
full_best=$(value seconds "$full_out")
names_ratio=$(ratio_of "$names_best")
full_ratio=$(ratio_of "$full_best")

echo "listing vs tree on $dir (best of $repeats, cache warm)"
printf '  tree -H:               %9.4f s  %7d files\n' "$tree_best" "$tree_count"
printf '  listing, names:        %9.4f s  %7d files  %8d HTML lines\n' \
  "$names_best" "$(value found "$names_out")" "$(value html_lines "$names_out")"
printf '  listing, linked paths: %9.4f s  %7d files  %8d HTML lines\n' \
  "$full_best" "$(value found "$full_out")" "$(value html_lines "$full_out")"
echo "  ratio listing/tree, names:        $names_ratio (target ratio <= $ratio_target: $(ratio_verdict "$names_ratio"))"
echo "  ratio listing/tree, linked paths: $full_ratio (target ratio <= $ratio_target: $(ratio_verdict "$full_ratio"))"
echo "  peak memory, names:        $names_peak MB VmHWM, $names_time_peak MB by time -v (target < $memory_target MB: $(memory_verdict "$names_peak"))"
echo "  peak memory, linked paths: $full_peak MB VmHWM, $full_time_peak MB by time -v (target < $memory_target MB: $(memory_verdict "$full_peak"))"
if [ "$tree_count" != "$(value found "$names_out")" ] || [ "$tree_count" != "$(value found "$full_out")" ]; then
  echo "  note: the counts differ"
fi
exit 0
