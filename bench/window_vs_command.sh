#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares a listing in the real main window with the same listing by the
# command: every file of a folder tree, with subfolders and details.
#   window_vs_command.sh [FILES] [FOLDERS]
#   1. window_bench: the window started offscreen, "Eintragen" clicked, until
#      the views show the list (the window's own clock, start-up left out)
#   2. quarnel list --all --details --txt SHM/x.txt TREE (the whole process)
# The two run in turn, ROUNDS times (default 5); medians count. The window's
# longest stall (a 20 ms timer's longest gap), its scroll steps and its peak
# memory are reported from its runs. With xvfb-run installed, one more window
# run goes under Xvfb. The tree (FILES files, default 200000, in FOLDERS
# folders, default 2000) is built once by make_tree.sh; remove it by hand.
# Environment: BUILD_DIR (default build), ROUNDS.
# The script reports; it always exits with 0.
# Targets: window/command <= 1.5 at 200,000 files; at 1,000,000 files the
# window finishes under 1 GB peak; longest stall < 100 ms; a scroll step < 16 ms.

set -uo pipefail

bench_name=window_vs_command
# shellcheck source=compare_common.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/compare_common.sh"
rounds=${ROUNDS:-5} # five at every size: the window's runs are the slow ones
tree=$dir
[ -x "$build/window_bench" ] || report_failure "no $build/window_bench; run make build first"

settings=$(mktemp -d)
out=$(mktemp -d "${TMPDIR:-/tmp}/quarnel-window-bench.XXXXXX")
[ -d /dev/shm ] && [ -w /dev/shm ] && out=$(mktemp -d /dev/shm/quarnel-window-bench.XXXXXX)
trap 'rm -rf "$settings" "$out"' EXIT
cp "$root/config/endungen.ini" "$root/config/optionen.ini" "$settings/"

now() { date +%s.%N; }
value() { awk -v k="$1" '$1 == k { print $2 }' <<<"$2"; }

# Warm the cache.
find "$tree" -printf '%s %t\n' >/dev/null

window_times=() command_times=() gaps=() scrolls=() peaks=()
entries=
for ((i = 0; i < rounds; i++)); do
  result=$(QT_QPA_PLATFORM=offscreen "$build/window_bench" "$settings" "$tree" 2>/dev/null) ||
    report_failure "window_bench failed"
  window_times+=("$(value seconds "$result")")
  gaps+=("$(value longest_gap_ms "$result")")
  peaks+=("$(value peak_mb "$result")")
  entries=$(value entries "$result")
  scroll=0
  for k in scroll_ms_text scroll_ms_grid scroll_ms_html; do
    scroll=$(awk -v a="$scroll" -v b="$(value $k "$result")" 'BEGIN { print (b > a ? b : a) }')
  done
  scrolls+=("$scroll")

  t0=$(now)
  "$build/quarnel" list --all --details --txt "$out/x.txt" "$tree" >/dev/null 2>&1 ||
    report_failure "quarnel list failed"
  t1=$(now)
  command_times+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }')")
done

window=$(median "${window_times[@]}")
command=$(median "${command_times[@]}")
echo "files $files in $folders folders, entries listed $entries, $rounds rounds, medians"
echo "window (click to list)   ${window} s   runs: ${window_times[*]}"
echo "command (whole process)  ${command} s   runs: ${command_times[*]}"
awk -v w="$window" -v c="$command" 'BEGIN { printf "ratio window/command    %.2f  (target <= 1.5)\n", w / c }'
echo "longest stall            $(median "${gaps[@]}") ms  (largest $(printf '%s\n' "${gaps[@]}" | sort -g | tail -1) ms; target < 100)"
echo "slowest scroll step      $(median "${scrolls[@]}") ms  (target < 16)"
echo "window peak memory       $(median "${peaks[@]}") MB  (target < 1024 at 1,000,000 files)"

if command -v xvfb-run >/dev/null; then
  result=$(xvfb-run -a -s '-screen 0 1280x1024x24' env QT_QPA_PLATFORM=xcb "$build/window_bench" "$settings" "$tree" 2>/dev/null)
  if [ -n "$result" ]; then
    echo "under Xvfb: window $(value seconds "$result") s, longest stall $(value longest_gap_ms "$result") ms," \
      "scroll steps $(value scroll_ms_text "$result")/$(value scroll_ms_grid "$result")/$(value scroll_ms_html "$result") ms"
  else
    echo "under Xvfb: the window could not run"
  fi
fi
exit 0
