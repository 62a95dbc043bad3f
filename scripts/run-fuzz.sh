#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang into their own folder and runs each
# for FUZZ_SECONDS (default 60), starting from the seeds in fuzz/corpus/<target>.
# The seeds are copied into the build folder first, so what a run finds stays
# there and the repository's corpus stays small. A crash leaves its input in
# <build>/artifacts and fails the run once every target has had its turn.
#
#   FUZZ_SECONDS   time per target (60)
#   FUZZ_TARGETS   which targets, without the fuzz_ prefix (all)
#   FUZZ_PARALLEL  how many targets run at once (1)
#   FUZZ_BUILD_DIR the build folder (build-fuzz)
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
dir=${FUZZ_BUILD_DIR:-build-fuzz}
case "$dir" in /*) ;; *) dir="$root/$dir" ;; esac
seconds=${FUZZ_SECONDS:-60}
parallel=${FUZZ_PARALLEL:-1}
targets=${FUZZ_TARGETS:-textfile catalogue options listdocument htmlescape}
jobs=${JOBS:-$(nproc)}

if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DQUARNEL_BUILD_FUZZ=ON || exit 1
fi
cmake --build "$dir" -j "$jobs" || exit 1

mkdir -p "$dir/corpus" "$dir/artifacts" "$dir/logs"

run_one() {
  local t=$1
  local corpus="$dir/corpus/$t"
  mkdir -p "$corpus"
  cp -n "$root/fuzz/corpus/$t/"* "$corpus/" 2>/dev/null
  local dict=()
  [ -f "$root/fuzz/dict/$t.dict" ] && dict=(-dict="$root/fuzz/dict/$t.dict")
  "$dir/fuzz_$t" "$corpus" "${dict[@]}" -max_total_time="$seconds" -print_final_stats=1 -max_len=8192 \
    -timeout=10 -artifact_prefix="$dir/artifacts/$t-" >"$dir/logs/$t.log" 2>&1
  echo $? >"$dir/logs/$t.status"
}

echo "Fuzzing ${seconds} s per target (${parallel} at a time); logs in $dir/logs"
for t in $targets; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n; done
  echo "  fuzz_$t ..."
  run_one "$t" &
done
wait

failed=0
printf '\n%-18s %12s %9s %7s %8s %11s  %s\n' target executions exec/s cov ft corpus result
for t in $targets; do
  log="$dir/logs/$t.log"
  status=$(cat "$dir/logs/$t.status" 2>/dev/null || echo 1)
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  last=$(grep -E '^#[0-9]+[[:space:]]+(DONE|pulse|NEW|REDUCE|INITED|RELOAD)' "$log" | tail -n 1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([^ ]*\).*/\1/p' <<<"$last")
  result=ok
  if [ "$status" != 0 ]; then
    result="CRASH (exit $status)"
    failed=1
  fi
  printf '%-18s %12s %9s %7s %8s %11s  %s\n' "fuzz_$t" "${execs:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" \
    "${corp:-?}" "$result"
done

if [ $failed -ne 0 ]; then
  for t in $targets; do
    [ "$(cat "$dir/logs/$t.status" 2>/dev/null)" = 0 ] && continue
    echo
    echo "=== fuzz_$t: end of $dir/logs/$t.log"
    tail -n 40 "$dir/logs/$t.log"
  done
  echo
  echo "Inputs that failed are in $dir/artifacts; rerun one with: $dir/fuzz_<target> <file>"
  exit 1
fi
