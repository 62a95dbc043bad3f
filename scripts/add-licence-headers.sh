#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Gives every source file of the repository its copyright and licence lines,
# once: C++ files a // comment at the top, scripts and build files a #
# comment (after a #! line). Files that are read byte for byte (settings,
# help pages, seeds) are named in .reuse/dep5 instead.
#   add-licence-headers.sh          adds the lines where they are missing
#   add-licence-headers.sh --check  names the files that lack them; status 1
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
[ "${1:-}" = --check ] && check=true

# REUSE-IgnoreStart
copyright='SPDX-FileCopyrightText: 2026 The Quarnel developers'
licence='SPDX-License-Identifier: GPL-3.0-or-later'
# REUSE-IgnoreEnd
missing=0

while IFS= read -r file; do
  [ -f "$file" ] || continue
  grep -q 'SPDX-License''-Identifier' "$file" && continue
  case $file in
    *.cpp | *.h | *.h.in) mark='//' ;;
    *.sh | *.py | *.cmake | */CMakeLists.txt | CMakeLists.txt | Makefile | .ci/run) mark='#' ;;
    *) continue ;;
  esac
  if $check; then
    echo "no licence lines: $file"
    missing=1
    continue
  fi
  header="$mark $copyright"$'\n'"$mark $licence"
  if head -n1 "$file" | grep -q '^#!'; then
    { head -n1 "$file"; printf '%s\n' "$header"; tail -n +2 "$file"; } >"$file.licence"
  else
    { printf '%s\n\n' "$header"; cat "$file"; } >"$file.licence"
  fi
  chmod --reference="$file" "$file.licence"
  mv "$file.licence" "$file"
done < <(git ls-files)

exit $missing
