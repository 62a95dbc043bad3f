#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Generates a folder tree for the scanner benchmarks:
#   make_tree.sh DIR [FILES] [FOLDERS] [MAX_SIZE]
# FILES files (default 200000) spread over FOLDERS folders (default 2000) in a
# three-level hierarchy. About a third of the names end in .mp3 (one in six of
# those as .MP3), the rest in .jpg, .txt or .flac. Names vary in length, hold
# blanks and now and then a non-ASCII letter. Files are sparse (truncate), so
# sizes vary while the tree takes almost no disk space; modification times are
# spread over some five years. Sizes range from 0 to 123,456,789 bytes, or
# from 0 to MAX_SIZE bytes when that is given.
#
# A finished tree is marked by DIR/.complete and left alone on later calls. A
# half-built tree (DIR/.quarnel-bench-tree without .complete) is rebuilt; any
# other non-empty DIR is refused, so the script never deletes foreign files.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 DIR [FILES] [FOLDERS] [MAX_SIZE]" >&2
  exit 2
fi
dir=$1
files=${2:-200000}
folders=${3:-2000}
max_size=${4:-}
case $max_size in
  *[!0-9]*)
    echo "make_tree: MAX_SIZE must be a number of bytes, not $max_size" >&2
    exit 2
    ;;
esac

if [ -e "$dir/.complete" ]; then
  echo "make_tree: $dir is complete, left as it is"
  exit 0
fi
if [ -d "$dir" ] && [ -n "$(ls -A "$dir")" ]; then
  if [ -e "$dir/.quarnel-bench-tree" ]; then
    echo "make_tree: removing the unfinished tree in $dir"
    rm -rf -- "$dir"
  else
    echo "make_tree: $dir exists and is not a benchmark tree; choose another folder" >&2
    exit 1
  fi
fi

mkdir -p -- "$dir"
: >"$dir/.quarnel-bench-tree"
cd -- "$dir"
lists=$(mktemp -d)
trap 'rm -rf -- "$lists"' EXIT

# One awk pass plans the tree: the folder list, the file list, and per size and
# per time class the files that get that size or time.
LC_ALL=C.UTF-8 awk -v files="$files" -v folders="$folders" -v max_size="$max_size" -v out="$lists" '
function word(   n, s, i) {
  n = 2 + int(rand() * 9)
  s = ""
  for (i = 0; i < n; i++) s = s substr(letters, 1 + int(rand() * length(letters)), 1)
  return s
}
function fname(i,   n, s, k) {
  n = int(rand() * 6)            # 0 to 5 extra words: short and long names
  s = sprintf("%s %05d", word(), i)
  for (k = 0; k < n; k++) s = s (rand() < 0.5 ? " " : "_") word()
  if (rand() < 0.05) s = s " " accents[1 + int(rand() * 4)]
  return s
}
BEGIN {
  srand(20240611)
  letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
  accents[1] = "Café"; accents[2] = "Größe"; accents[3] = "Ñandú"; accents[4] = "Œuvre"
  # Level sizes: a top folders, a middle folders under each, the rest as leaves
  # spread over the middle folders.
  a = int(exp(log(folders) / 3) + 0.5); if (a < 1) a = 1
  if (a + a * a > folders) { a = 1 }
  leaves = folders - a - a * a; if (leaves < 0) leaves = 0
  nf = 0
  for (i = 0; i < a && nf < folders; i++) {
    top = sprintf("Top %02d %s", i, word()); dirs[nf++] = top
    for (j = 0; j < a && nf < folders; j++) {
      mid = sprintf("%s/Album %03d %s", top, j, word()); dirs[nf++] = mid
      mids[i * a + j] = mid
    }
  }
  nm = (a * a < folders - a) ? a * a : folders - a
  for (k = 0; k < leaves && nf < folders; k++)
    dirs[nf++] = sprintf("%s/Disc %04d %s", mids[k % nm], k, word())
  for (k = 0; k < nf; k++) print dirs[k] > (out "/dirs")

  split("0 1 700 1024 1025 40000 350000 4200000 9876543 123456789", sizes, " ")
  if (max_size != "")            # ten sizes from 0 up to the cap, both ends included
    for (k = 1; k <= 10; k++) sizes[k] = int(max_size * (k - 1) / 9)
  base = 1262304000              # 2010-01-01
  for (i = 0; i < files; i++) {
    r = rand()
    if (r < 1 / 3) ext = (rand() < 1 / 6) ? ".MP3" : ".mp3"
    else if (r < 0.55) ext = ".jpg"
    else if (r < 0.8) ext = ".txt"
    else ext = ".flac"
    p = dirs[int(rand() * nf)] "/" fname(i) ext
    print p > (out "/files")
    print p > (out "/size" (1 + int(rand() * 10)))
    print p > (out "/time" int(rand() * 200))
  }
  for (k = 1; k <= 10; k++) print sizes[k] > (out "/sizevalues")
  for (k = 0; k < 200; k++) print base + k * 789000 + int(rand() * 86400) > (out "/timevalues")
}'

xargs -d '\n' mkdir -p -- <"$lists/dirs"
xargs -d '\n' touch -- <"$lists/files"
k=1
while read -r size; do
  [ -s "$lists/size$k" ] && xargs -d '\n' truncate -s "$size" -- <"$lists/size$k"
  k=$((k + 1))
done <"$lists/sizevalues"
k=0
while read -r t; do
  [ -s "$lists/time$k" ] && xargs -d '\n' touch -m -d "@$t" -- <"$lists/time$k"
  k=$((k + 1))
done <"$lists/timevalues"

: >.complete
echo "make_tree: $files files in $(wc -l <"$lists/dirs") folders under $dir"
