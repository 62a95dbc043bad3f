#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Times "quarnel list --paths" against find and fd giving every file's path
# for a pipe, on the same folder tree, cache warm:
#   paths_vs_find.sh [FILES] [FOLDERS]
#   1. quarnel list --paths -q TREE
#   2. find TREE -type f -printf '%p\n'
#   3. fdfind -u -t f . TREE        (when fd is installed)
# Each round runs them one after the other, so the machine's load falls on
# all alike; the median of the rounds counts (ROUNDS, default 11). The tree
# is /tmp/quarnel-batch-tree-FILES-FOLDERS, built once by make_tree.sh.
# Target: ratio 1/2 <= 1.0. The script reports; it always exits with 0.
set -uo pipefail
bench_name=paths_vs_find
# shellcheck source=compare_common.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/compare_common.sh"
rounds=${ROUNDS:-11}

fd=$(command -v fdfind || command -v fd || true)
now() { date +%s.%N; }
timed() {
  local t0 t1
  t0=$(now)
  "$@" >/dev/null 2>&1
  t1=$(now)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", b - a }'
}
ours=() finds=() fds=()
find "$dir" -type f -printf '%p\n' >/dev/null # the cache warm
for ((i = 0; i < rounds; i++)); do
  ours+=("$(timed "$quarnel" list --paths -q "$dir")")
  finds+=("$(timed find "$dir" -type f -printf '%p\n')")
  [ -n "$fd" ] && fds+=("$(timed "$fd" -u -t f . "$dir")")
done
o=$(median "${ours[*]}")
f=$(median "${finds[*]}")
same=$(cmp -s <("$quarnel" list --paths -q "$dir") <(find "$dir" -type f | LC_ALL=C sort) && echo yes || echo NO)
echo "paths vs find on $dir (median of $rounds, cache warm)"
printf '  quarnel --paths: %8.4f s\n  find -printf:    %8.4f s\n' "$o" "$f"
if [ -n "$fd" ]; then
  d=$(median "${fds[*]}")
  printf '  fd:              %8.4f s  (ratio quarnel/fd %s)\n' "$d" "$(ratio "$o" "$d")"
fi
r=$(ratio "$o" "$f")
echo "  ratio quarnel/find: $r (target ratio <= 1.0: $(verdict "$r" 1.0))"
echo "  the same paths as find | LC_ALL=C sort: $same"
exit 0
