#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The path field and drops of the window under a real X server (Xvfb and
# openbox), driven by xdotool as a user would: a folder typed (with "~"),
# one that is not there, a folder and files dragged from another program,
# and a drop that is refused. What the window chose is read back from its
# state file, zustand.ini. Skipped (77) where the X tools are missing.
# Usage: x11_reach_test.sh QUARNEL DRAG_SOURCE SOURCE_DIR
set -u
program=$1 drag_source=$2 source_dir=$3
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

display=
for n in $(seq 91 160); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "skipped: no free display"; exit 77; }
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

# A portable copy: the settings and zustand.ini lie beside the program.
mkdir -p "$work/app" "$work/home/Musik/Alben" "$work/data/Andere" "$work/data/Musik/Alben"
cp "$program" "$work/app/quarnel"
cp "$(dirname "$program")/quarnel-window" "$work/app/" # which quarnel starts for the window
cp "$source_dir/config/endungen.ini" "$source_dir/config/optionen.ini" "$work/app/"
touch "$work/data/Musik/Alben/a.mp3" "$work/data/Musik/Alben/b.mp3" "$work/data/Musik/Alben/c.mp3"
state=$work/app/zustand.ini

HOME=$work/home LC_ALL=C.UTF-8 "$work/app/quarnel" >"$work/quarnel.log" 2>&1 &
quarnel=$!
pids+=($quarnel)
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Suchen nach" | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not show"; cat "$work/quarnel.log"; exit 1; }
sleep 1.5 # the notebooks come back a moment after the start

# The folder the state file names, once it names the expected one (or not in time).
chosen_is() {
  for _ in $(seq 50); do
    grep -qxF "folder=$1" "$state" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
type_into_path_field() {
  # The field lies above the tree, below the menu bar and the notebook's tabs.
  xdotool mousemove --window "$window" 100 55 click 1
  sleep 0.3
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  sleep 0.5
  xdotool key Escape Return # the completion's list away, then Enter
}

type_into_path_field "$work/data/Musik/Alben"
chosen_is "$work/data/Musik/Alben" || fail "a folder typed is not chosen: $(cat "$state" 2>&1)"
type_into_path_field "~/Musik"
chosen_is "$work/home/Musik" || fail "~ is not the home folder: $(cat "$state" 2>&1)"

type_into_path_field "$work/data/Nirgends"
message=$(timeout 5 xdotool search --sync --onlyvisible --name "^Quarnel" | head -1)
[ -n "$message" ] || fail "a folder that is not there is not told"
xdotool key Return
sleep 0.5
chosen_is "$work/home/Musik" || fail "a folder that is not there changed the choice"

# Drags from another program onto the middle of the window.
drag_onto_window() {
  "$drag_source" "$@" >"$work/drag.log" 2>&1 &
  local source=$!
  local source_window
  source_window=$(timeout 10 xdotool search --sync --onlyvisible --name quarnel-drag-source | head -1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local tx=$((X + WIDTH / 2)) ty=$((Y + HEIGHT / 2))
  xdotool mousemove --window "$source_window" 60 60
  sleep 0.2
  xdotool mousedown 1
  sleep 0.3
  for step in 1 2 3 4 5 6; do
    xdotool mousemove $((60 + (tx - 60) * step / 6)) $((60 + (ty - 60) * step / 6))
    sleep 0.15
  done
  sleep 0.3
  xdotool mouseup 1
  for _ in $(seq 30); do grep -q "drag result" "$work/drag.log" && break; sleep 0.1; done
  kill "$source" 2>/dev/null
  wait "$source" 2>/dev/null
  grep -o "drag result [0-9]*" "$work/drag.log"
}

result=$(drag_onto_window "$work/data/Andere")
[ "$result" != "drag result 0" ] || fail "a folder dropped is refused"
chosen_is "$work/data/Andere" || fail "a folder dropped is not chosen: $(cat "$state" 2>&1)"
result=$(drag_onto_window "$work/data/Musik/Alben/a.mp3" "$work/data/Musik/Alben/c.mp3")
[ "$result" != "drag result 0" ] || fail "files dropped are refused"
chosen_is "$work/data/Musik/Alben" || fail "the folder of files dropped is not chosen: $(cat "$state" 2>&1)"
result=$(drag_onto_window "https://example.org/a.mp3")
[ "$result" = "drag result 0" ] || fail "a web address dropped is taken ($result)"
chosen_is "$work/data/Musik/Alben" || fail "a refused drop changed the choice"

xdotool windowactivate --sync "$window" key ctrl+q
for _ in $(seq 50); do kill -0 "$quarnel" 2>/dev/null || break; sleep 0.1; done
kill -0 "$quarnel" 2>/dev/null && fail "the window did not close"

[ "$failures" -eq 0 ] && echo "path field and drops work under X"
exit $((failures > 0))
