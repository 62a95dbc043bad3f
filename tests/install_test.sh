#!/usr/bin/env bash
# make install lays out one program folder, a command, a desktop entry and an
# icon; a second install keeps the settings the user changed.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in lib/quarnel/quarnel lib/quarnel/endungen.ini lib/quarnel/optionen.ini lib/quarnel/hilfe.htm \
         lib/quarnel/help.htm share/applications/quarnel.desktop share/icons/hicolor/scalable/apps/quarnel.svg; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
[ -L "$prefix/bin/quarnel" ] || fail "bin/quarnel is no link"
grep -qx "Exec=$prefix/lib/quarnel/quarnel %f" "$prefix/share/applications/quarnel.desktop" || fail "Exec line"
grep -qx "MimeType=application/x-quarnel-list;" "$prefix/share/applications/quarnel.desktop" || fail "MimeType line"
[ "$("$prefix/bin/quarnel" --version)" = "quarnel 1.4" ] || fail "the linked command does not run"

# The installed command lists, writes and ends with its status and messages.
mkdir -p "$prefix/music/sub"
: >"$prefix/music/a.mp3"
: >"$prefix/music/sub/b.MP3"
: >"$prefix/music/c.txt"
"$prefix/bin/quarnel" list --type .mp3 --txt "$prefix/out.txt" "$prefix/music" || fail "list failed"
[ "$(grep -c '^ *[0-9][0-9]*\. ' "$prefix/out.txt")" = 2 ] || fail "list wrote $(cat "$prefix/out.txt")"
set +e
message=$("$prefix/bin/quarnel" list --txt "$prefix/missing/out.txt" --htm "$prefix/out.htm" "$prefix/music" 2>&1)
status=$?
set -e
[ "$status" = 1 ] || fail "an unwritable output gave status $status"
grep -q "cannot write $prefix/missing/out.txt" <<<"$message" || fail "no message for the unwritable output: $message"
grep -q "a.mp3" "$prefix/out.htm" || fail "the other output was not written"

echo "changed" > "$prefix/lib/quarnel/optionen.ini"
cmake --install "$build" --prefix "$prefix" >/dev/null
[ "$(cat "$prefix/lib/quarnel/optionen.ini")" = "changed" ] || fail "a reinstall replaced the settings"
echo "install layout ok"
