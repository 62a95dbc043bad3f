#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Quarnel needs: to build and run it by default,
# and with --test also the tools its tests and benchmarks use.
# Only packages that are missing are installed; nothing is downloaded otherwise.
set -euo pipefail

# Building and running the program.
build_packages=(
  cmake g++ make ninja-build pkg-config
  qt6-base-dev
  qt6-translations-l10n libqt6svg6
  libgsf-1-dev libxlsxwriter-dev
  fonts-dejavu-core fonts-liberation2
)

# The tests and benchmarks: GoogleTest and Google Benchmark, the readers that
# check written workbooks and pages, the validators of the installed desktop
# entry and metadata, what the benchmarks time against and measure with, the
# locale sources the tests build their German locale from, FUSE for a folder
# that does not answer, the shells whose completions are checked, the licence
# checker, musl for a build with another C library, a session bus for the
# file manager's part, and a real X display with a window manager.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  python3-xlrd python3-openpyxl gnumeric jq
  chromium
  desktop-file-utils appstream man-db shared-mime-info libglib2.0-bin
  findutils tree ncdu time
  locales fuse3 python3-fusepy
  zsh fish reuse musl-tools
  dbus-daemon xvfb openbox xdotool xclip
)

packages=("${build_packages[@]}")
for arg in "$@"; do
  case $arg in
    --test) packages+=("${test_packages[@]}") ;;
    *) echo "usage: $0 [--test]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
