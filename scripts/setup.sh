#!/usr/bin/env bash
# Installs the Debian packages Quarnel needs to build, test and run.
# Only packages that are missing are installed; nothing is downloaded otherwise.
set -euo pipefail

packages=(
  cmake g++ make ninja-build pkg-config
  qt6-base-dev
  libgsf-1-dev libxlsxwriter-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation2
  findutils tree
  python3-xlrd python3-openpyxl gnumeric jq
  chromium
)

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
