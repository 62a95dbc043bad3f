# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the scripts that time quarnel against other tools on one folder
# tree (sourced, not run). The sourcing script sets bench_name first and
# passes its arguments [FILES] [FOLDERS]; this sets here, root, build, files,
# folders, rounds (ROUNDS, default 5, 3 from 1,000,000 files on), quarnel (the
# program, checked) and dir (the tree's folder,
# /tmp/quarnel-batch-tree-FILES-FOLDERS, built once by make_tree.sh with sizes
# 0 to 3 KB), and gives the sums the reports use and a scratch folder.

here=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
root=$(cd -- "$here/.." && pwd)
build=${BUILD_DIR:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
files=${1:-200000}
folders=${2:-2000}

# The scripts report; they always exit with 0.
report_failure() {
  echo "$bench_name: $*"
  exit 0
}

case $files in '' | *[!0-9]*) report_failure "FILES must be a number, not $files" ;; esac
case $folders in '' | *[!0-9]*) report_failure "FOLDERS must be a number, not $folders" ;; esac
if ((files >= 1000000)); then rounds=${ROUNDS:-3}; else rounds=${ROUNDS:-5}; fi
case $rounds in '' | *[!0-9]*) rounds=5 ;; esac
((rounds < 1)) && rounds=1

quarnel=$build/quarnel
[ -x "$quarnel" ] || report_failure "no $quarnel; run make build first"

dir=/tmp/quarnel-batch-tree-$files-$folders
bash "$here/make_tree.sh" "$dir" "$files" "$folders" 3072 ||
  report_failure "could not build the tree in $dir"

median() { tr ' ' '\n' <<<"$*" | sort -g | awk '{ v[NR] = $1 } END {
  if (NR == 0) print "n/a"
  else if (NR % 2) print v[(NR + 1) / 2]
  else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a != "n/a" && b != "n/a" && b > 0) printf "%.2f", a / b; else print "n/a" }'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { if (r == "n/a") print "n/a"; else if (r + 0 <= t + 0) print "met"; else print "NOT met" }'; }

# A folder of the script's own for what the timed commands write, removed at
# the end; the script works in it ($out).
enter_scratch_folder() {
  out=$(mktemp -d "/tmp/quarnel-$bench_name.XXXXXX") || report_failure "no temporary folder"
  trap 'rm -rf -- "$out"' EXIT
  cd -- "$out" || report_failure "cannot enter $out"
}
