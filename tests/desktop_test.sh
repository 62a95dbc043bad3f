#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The window on a real X display with a window manager (Xvfb and openbox),
# driven by xdotool as a user would, the clipboard read back by xclip:
# a list document opened by "quarnel DOC.mpl", the text view selected with
# Ctrl+A and copied with Ctrl+C, a word picked by a double-click and copied,
# and the window closed with Alt+F4.
#   desktop_test.sh BUILD_DIR
# Skips (status 77) where Xvfb, openbox, xdotool or xclip are missing.
set -uo pipefail
build=$1
for tool in Xvfb openbox xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf -- "$work"
}
trap cleanup EXIT

# A portable copy of its own, so the build folder's settings stay as they are.
mkdir -p "$work/program" "$work/home" "$work/music/Album"
for f in quarnel quarnel-window endungen.ini optionen.ini hilfe.htm help.htm; do
  cp "$build/$f" "$work/program/" || fail "no $build/$f"
done
for n in "01 Intro" "02 Lied über alles" "03 Outro"; do
  printf x >"$work/music/Album/$n.mp3"
done
"$work/program/quarnel" list --save "$work/list" "$work/music" || fail "the list document was not made"

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

HOME=$work/home LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$work/program/quarnel" "$work/list.mpl" \
  >"$work/window.log" 2>&1 &
program=$!
pids+=("$program")
# "quarnel" has become the window's program in place: the same process.
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$program" 2>/dev/null | head -1)
[ -n "$window" ] || fail "no window came up: $(cat "$work/window.log")"
sleep 1.5 # the document opens once the start-up is done
xdotool windowactivate --sync "$window" 2>/dev/null
eval "$(xdotool getwindowgeometry --shell "$window")"

# The text view fills the right of the window below its tabs: click into it,
# select everything and copy.
xdotool mousemove --window "$window" $((WIDTH * 2 / 3)) $((HEIGHT / 3)) click 1
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.5
copied=$(xclip -o -selection clipboard 2>/dev/null)
for line in "1. 01 Intro.mp3" "2. 02 Lied über alles.mp3" "3. 03 Outro.mp3"; do
  grep -qF -- "$line" <<<"$copied" || fail "Ctrl+A, Ctrl+C did not copy '$line': '$copied'"
done

# A double-click picks one word; Ctrl+C copies just that.
xdotool key --clearmodifiers ctrl+Home
sleep 0.3
printf '' | xclip -selection clipboard
xdotool mousemove --window "$window" $((WIDTH * 2 / 3)) $((HEIGHT / 3)) click --repeat 2 --delay 80 1
xdotool key --clearmodifiers ctrl+c
sleep 0.5
word=$(xclip -o -selection clipboard 2>/dev/null)
[ -n "$word" ] && ! grep -q '[[:space:]]' <<<"$word" || fail "a double-click did not pick one word: '$word'"

# Alt+F4 closes it; the list is unchanged, so nothing asks.
xdotool key --clearmodifiers alt+F4
for _ in $(seq 1 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program" 2>/dev/null && fail "Alt+F4 did not end the program"
echo "desktop test passed"
