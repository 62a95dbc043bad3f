#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the command against the least work its job needs and prints each
# speed and memory target as a ratio:
#   floor_targets.sh [FILES] [FOLDERS]
# The yardstick is floor_walker (getdents64 + fstatat, one line per file in
# path order), with one thread and with two.
#   1. quarnel list --all --details --txt against the one-thread floor
#      (<= 1.2), against ncdu -o (< 1.0, faster), and with a cold cache
#      against find -printf | sort (<= 1.0; only where
#      /proc/sys/vm/drop_caches can be written)
#   2. the memory a listing adds, peak on the tree less peak on an empty
#      folder, against the floor's (<= 2.0)
#   3. --txt --htm --xls (<= 1.3), --csv (<= 1.15), --json (<= 1.15) and
#      --xlsx (<= 2.5), each against --txt alone
# Every round runs each command of a target once, in turn, so a machine
# whose speed drifts slows all of them alike; a ratio is the median of the
# rounds' ratios. Peak memory is the maximum resident size /usr/bin/time
# reports for the same runs. The load average is printed at the start and
# the end of each target: compare figures only with a quiet machine.
# BASE=PROGRAM runs a second quarnel (an older build) in the same rounds, as
# "before" against this build's "after", and compares their outputs byte for
# byte (.xlsx part by part, but for the time it was made).
# The tree (FILES files, default 200000, in FOLDERS folders, default one per
# hundred files) is built once by make_tree.sh; remove it by hand.
# Environment: BUILD_DIR (default build), ROUNDS (default 7, 5 from
# 1,000,000 files on), BASE.
# The script reports; it always exits with 0.

set -uo pipefail

bench_name=floor_targets
case ${1:-200000} in
  '' | *[!0-9]*) default_folders=2000 ;;
  *) default_folders=$((${1:-200000} / 100)) ;;
esac
set -- "${1:-200000}" "${2:-$default_folders}"
# shellcheck source=compare_common.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/compare_common.sh"
if ((files >= 1000000)); then rounds=${ROUNDS:-5}; else rounds=${ROUNDS:-7}; fi
case $rounds in '' | *[!0-9]*) rounds=7 ;; esac
((rounds < 1)) && rounds=1

floor=$build/floor_walker
[ -x "$floor" ] || report_failure "no $floor; build the benchmarks first"
base=${BASE:-}
if [ -n "$base" ]; then
  case $base in /*) ;; *) base=$PWD/$base ;; esac
  [ -x "$base" ] || report_failure "BASE $base is no program"
fi
have_ncdu=1
command -v ncdu >/dev/null || have_ncdu=0
have_time=1
[ -x /usr/bin/time ] || have_time=0

enter_scratch_folder
mkdir empty

load() { cut -d' ' -f1-3 /proc/loadavg; }

# One run: wall seconds and peak resident megabytes, "WALL PEAK" (peak n/a
# without /usr/bin/time); "fail" when the command failed.
measure() {
  local TIMEFORMAT=%3R t
  if ((have_time)); then
    t=$({ time /usr/bin/time -f %M -o peak.txt "$@" >/dev/null 2>>errors.txt; } 2>&1) || { echo fail; return; }
    echo "$t $(awk '{ printf "%.1f", $1 / 1024 }' peak.txt)"
  else
    t=$({ time "$@" >/dev/null 2>>errors.txt; } 2>&1) || { echo fail; return; }
    echo "$t n/a"
  fi
}

# Runs of each labelled command, in turn, rounds times; the figures land in
# wall[LABEL] and peak[LABEL], one per round, space-separated.
declare -A wall peak cmd
run_in_turn() {
  local label i w p
  for label in "$@"; do
    wall[$label]='' peak[$label]=''
    # An unmeasured run first: the cache and the program's pages are warm.
    eval "${cmd[$label]}" >/dev/null 2>>errors.txt ||
      report_failure "$label failed: $(tail -n 3 errors.txt)"
  done
  for ((i = 0; i < rounds; i++)); do
    for label in "$@"; do
      read -r w p <<<"$(eval "measure ${cmd[$label]}")"
      [ "$w" = fail ] && report_failure "$label failed: $(tail -n 3 errors.txt)"
      wall[$label]+=" $w" peak[$label]+=" $p"
    done
  done
}

# The median of the rounds' ratios of two labels' times.
pair_ratio() {
  local -a a b r
  local i
  read -ra a <<<"${wall[$1]}"
  read -ra b <<<"${wall[$2]}"
  for ((i = 0; i < ${#a[@]}; i++)); do r+=("$(ratio "${a[i]}" "${b[i]}")"); done
  median "${r[@]}"
}
# The figures are split into words on purpose.
# shellcheck disable=SC2086
med() { median ${wall[$1]}; }
# shellcheck disable=SC2086
med_peak() { median ${peak[$1]}; }
# "ratio (target <= T: met)"
judged() { echo "$1 (target <= $2: $(verdict "$1" "$2"))"; }
row() { printf '  %-34s %8s s  %8s MB   (%s)\n' "$1" "$(med "$2")" "$(med_peak "$2")" "${wall[$2]# }"; }

echo "$bench_name: quarnel against the floor on $dir"
echo "($files files in $folders folders; $rounds rounds in turn, medians; cache warm unless told)"
echo "load average at start: $(load)"

# The yardstick first: its order is that of the sorted paths, here and on a
# small tree of odd names (newline, tab, a byte that is no UTF-8, quotes).
order_check() {
  cmp -s <("$floor" -z "$1" | sed -z -E 's/ [0-9-]+ [0-9-]+$//') \
    <(find "$1" -type f -print0 | LC_ALL=C sort -z) && echo yes || echo NO
}
odd=$out/odd
mkdir -p "$odd/a" "$odd/a b" "$odd/a-" "$odd/a.b" "$odd/ab" "$odd/"$'new\nline' "$odd/ü" "$odd/a/x"
for f in a/f 'a b/f' a-/f a.b/f ab/f $'new\nline/f' ü/f a/x/y 'a/x!' a/x0 a0 'a.' 'a ' $'tab\tname' \
  "$(printf 'bad\377\376')" '😀' '"q"' "'s'" '<script>' ' lead'; do
  : >"$odd/$f"
done
ln -s a/f "$odd/link"
echo "floor order = find | LC_ALL=C sort: tree $(order_check "$dir"), odd names $(order_check "$odd")"

# Target 1.
echo
echo "1. quarnel list --all --details --txt (load average $(load))"
cmd[after]="\"\$quarnel\" list --all --details --txt after.txt \"\$dir\""
cmd[floor1]="\"\$floor\" -o floor1.txt \"\$dir\""
cmd[floor2]="\"\$floor\" -j 2 -o floor2.txt \"\$dir\""
cmd[ncdu]="ncdu -0 -x -o ncdu.json \"\$dir\""
cmd[before]="\"\$base\" list --all --details --txt before.txt \"\$dir\""
labels=(after floor1 floor2)
((have_ncdu)) && labels+=(ncdu)
[ -n "$base" ] && labels+=(before)
run_in_turn "${labels[@]}"
row "quarnel" after
row "floor, one thread" floor1
row "floor, two threads" floor2
((have_ncdu)) && row "ncdu -o" ncdu
[ -n "$base" ] && row "quarnel before (BASE)" before
listed=$(grep -cE '^ *[0-9]+\. ' after.txt)
[ "$listed" != "$(wc -l <floor1.txt)" ] && echo "  note: quarnel listed $listed files, the floor $(wc -l <floor1.txt)"
echo "  quarnel / one-thread floor: $(judged "$(pair_ratio after floor1)" 1.2)"
echo "  quarnel / two-thread floor: $(pair_ratio after floor2)"
if ((have_ncdu)); then
  r=$(pair_ratio after ncdu)
  echo "  quarnel / ncdu -o:          $r (target < 1.0, faster: $(awk -v r="$r" 'BEGIN { print (r < 1 ? "met" : "NOT met") }'))"
else
  echo "  quarnel / ncdu -o:          skipped, ncdu is not installed"
fi
if [ -n "$base" ]; then
  echo "  before / one-thread floor:  $(pair_ratio before floor1)"
  echo "  after / before:             $(pair_ratio after before)"
fi
per_file() { awk -v s="$1" -v n="$files" 'BEGIN { if (s == "n/a") print "n/a"; else printf "%.2f", s * 1e6 / n }'; }
echo "  per file: quarnel $(per_file "$(med after)") us, floor $(per_file "$(med floor1)") us"

# The cold cache, where the caches may be dropped.
drop_caches() { sync && echo 3 2>/dev/null >/proc/sys/vm/drop_caches; }
if drop_caches 2>/dev/null; then
  cold_rounds=$(((rounds + 1) / 2))
  cold_after=() cold_find=()
  for ((i = 0; i < cold_rounds; i++)); do
    drop_caches
    read -r w _ <<<"$(measure "$quarnel" list --all --details --txt after.txt "$dir")"
    cold_after+=("$w")
    drop_caches
    TIMEFORMAT=%3R
    w=$({ time find "$dir" -type f -printf '%p %s %T@\n' | LC_ALL=C sort >find.txt; } 2>&1)
    cold_find+=("$w")
  done
  r=()
  for ((i = 0; i < cold_rounds; i++)); do r+=("$(ratio "${cold_after[i]}" "${cold_find[i]}")"); done
  echo "  cold cache ($cold_rounds rounds): quarnel $(median "${cold_after[@]}") s, find -printf | sort" \
    "$(median "${cold_find[@]}") s, ratio $(judged "$(median "${r[@]}")" 1.0)"
else
  echo "  cold cache: skipped, /proc/sys/vm/drop_caches cannot be written here"
fi
echo "  load average at the end: $(load)"

# Target 2: the same runs' peaks, less those on an empty folder.
echo
echo "2. memory a listing adds (load average $(load))"
if ((have_time)); then
  cmd[after_empty]="\"\$quarnel\" list --all --details --txt empty.txt empty"
  cmd[floor_empty]="\"\$floor\" -o empty.txt empty"
  cmd[before_empty]="\"\$base\" list --all --details --txt empty.txt empty"
  labels=(after_empty floor_empty)
  [ -n "$base" ] && labels+=(before_empty)
  saved_rounds=$rounds
  rounds=3
  run_in_turn "${labels[@]}"
  rounds=$saved_rounds
  added() { awk -v a="$(med_peak "$1")" -v b="$(med_peak "$2")" 'BEGIN { printf "%.1f", a - b }'; }
  bytes_per_file() { awk -v m="$1" -v n="$files" 'BEGIN { printf "%.0f", m * 1048576 / n }'; }
  q=$(added after after_empty) f=$(added floor1 floor_empty)
  echo "  quarnel: peak $(med_peak after) MB, empty folder $(med_peak after_empty) MB, adds $q MB" \
    "($(bytes_per_file "$q") bytes per file)"
  echo "  floor:   peak $(med_peak floor1) MB, empty folder $(med_peak floor_empty) MB, adds $f MB" \
    "($(bytes_per_file "$f") bytes per file)"
  echo "  quarnel / floor: $(judged "$(ratio "$q" "$f")" 2.0)"
  if [ -n "$base" ]; then
    b=$(added before before_empty)
    echo "  before (BASE): peak $(med_peak before) MB, adds $b MB; before / floor $(ratio "$b" "$f")," \
      "after / before $(ratio "$q" "$b")"
  fi
else
  echo "  skipped: no /usr/bin/time"
fi
echo "  load average at the end: $(load)"

# Target 3: outputs against the text alone.
echo
echo "3. outputs against --txt alone (load average $(load))"
outputs=(txt three csv json xlsx)
declare -A option_set target
option_set[txt]='--txt @.txt'
option_set[three]='--txt @.txt --htm @.htm --xls @.xls'
option_set[csv]='--csv @.csv'
option_set[json]='--json @.json'
option_set[xlsx]='--xlsx @.xlsx'
target[three]=1.3 target[csv]=1.15 target[json]=1.15 target[xlsx]=2.5
labels=()
for o in "${outputs[@]}"; do
  cmd[after_$o]="\"\$quarnel\" list --all --details ${option_set[$o]//@/after-$o} \"\$dir\""
  labels+=("after_$o")
  if [ -n "$base" ]; then
    cmd[before_$o]="\"\$base\" list --all --details ${option_set[$o]//@/before-$o} \"\$dir\""
    labels+=("before_$o")
  fi
done
run_in_turn "${labels[@]}"
for o in "${outputs[@]}"; do
  row "${option_set[$o]//@/x}" "after_$o"
  [ -n "$base" ] && row "  before (BASE)" "before_$o"
done
for o in "${outputs[@]:1}"; do
  line="  ${option_set[$o]//@/x} / --txt x.txt: $(judged "$(pair_ratio "after_$o" after_txt)" "${target[$o]}")"
  [ -n "$base" ] && line+="; before $(pair_ratio "before_$o" before_txt)"
  echo "$line"
done
if [ -n "$base" ]; then
  for o in "${outputs[@]}"; do
    echo "  after / before, ${option_set[$o]//@/x}: $(pair_ratio "after_$o" "before_$o")"
  done
fi
echo "  load average at the end: $(load)"

# Byte identity of every output, before and after.
if [ -n "$base" ]; then
  echo
  same_parts() {
    python3 - "$1" "$2" <<'EOF'
import sys, zipfile
a, b = (zipfile.ZipFile(p) for p in sys.argv[1:3])
names = sorted(a.namelist())
# Every part but the one that holds the time the workbook was made.
same = names == sorted(b.namelist()) and all(a.read(n) == b.read(n) for n in names if n != 'docProps/core.xml')
sys.exit(0 if same else 1)
EOF
  }
  differ=()
  for f in after-*.*; do
    other=before-${f#after-}
    if [[ $f == *.xlsx ]]; then
      same_parts "$f" "$other" || differ+=("$f")
    else
      cmp -s "$f" "$other" || differ+=("$f")
    fi
  done
  if ((${#differ[@]})); then
    echo "outputs before and after: DIFFER in ${differ[*]}"
  else
    echo "outputs before and after: byte for byte the same ($(ls after-*.* | tr '\n' ' '))"
  fi
fi
exit 0
