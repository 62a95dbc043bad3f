#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every benchmark against the programs in BUILD_DIR (default build).
#   run_all.sh [BUILD_DIR]
set -uo pipefail

here=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
export BUILD_DIR=${1:-build}

bash "$here/scan_vs_find.sh"
bash "$here/listing_vs_tree.sh"
# 200,000 files; the 1,000,000-file run goes by hand:
#   bash bench/batch_vs_tree_find.sh 1000000 10000
bash "$here/batch_vs_tree_find.sh" 200000 2000
bash "$here/paths_vs_find.sh" 200000 2000
bash "$here/data_outputs_vs_tree_find.sh" 200000 2000
bash "$here/window_vs_command.sh" 200000 2000

case $BUILD_DIR in /*) build=$BUILD_DIR ;; *) build=$here/../$BUILD_DIR ;; esac
if [ -x "$build/save_bench" ]; then
  "$build/save_bench" | tail -n 1 || echo "save_bench: failed"
else
  echo "save_bench: no $build/save_bench; build first"
fi
if [ -x "$build/open_bench" ]; then
  "$build/open_bench" | tail -n 1 || echo "open_bench: failed"
else
  echo "open_bench: no $build/open_bench; build first"
fi
