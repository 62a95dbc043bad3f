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
grep -qx "Exec=$prefix/lib/quarnel/quarnel" "$prefix/share/applications/quarnel.desktop" || fail "Exec line"
[ "$("$prefix/bin/quarnel" --version)" = "quarnel 1.4" ] || fail "the linked command does not run"

echo "changed" > "$prefix/lib/quarnel/optionen.ini"
cmake --install "$build" --prefix "$prefix" >/dev/null
[ "$(cat "$prefix/lib/quarnel/optionen.ini")" = "changed" ] || fail "a reinstall replaced the settings"
echo "install layout ok"
