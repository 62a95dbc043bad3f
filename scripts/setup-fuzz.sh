#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what `make fuzz` needs beyond scripts/setup.sh: clang and the
# runtime of libFuzzer and the sanitizers that belongs to it. Only for fuzzing;
# the ordinary build stays with g++.
set -euo pipefail

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
updated=0
install() {
  local missing=()
  for p in "$@"; do installed "$p" || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  if [ $updated -eq 0 ]; then $sudo apt-get update -qq; updated=1; fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install clang

# Debian ships libFuzzer in the compiler-rt package of clang's own version
# (Debian 12: clang 14, libclang-rt-14-dev).
major=$(clang --version | sed -n 's/.*clang version \([0-9]*\)\..*/\1/p' | head -n 1)
if [ -z "$major" ]; then
  echo "setup-fuzz: cannot tell the version of clang" >&2
  exit 1
fi
install "libclang-rt-${major}-dev"
