#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# An install under a prefix, used by another user who cannot write there:
# the command and the window take their settings from that user's
# configuration folder, made from the installed defaults, write nothing
# beside the program, and keep the user's edits at the next start, across a
# reinstall, and when the install is removed again.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1
source=$2
version=$3
fail() { echo "FAILED: $*"; exit 1; }

prefix=$(mktemp -d)
home=$(mktemp -d)
manifest="$build/install_manifest.txt"
saved=$(mktemp)
had_manifest=0
[ -f "$manifest" ] && { cp -p "$manifest" "$saved"; had_manifest=1; }
window=""
cleanup() {
  if [ -n "$window" ]; then
    kill "$window" 2>/dev/null
    wait "$window" 2>/dev/null
  fi
  chmod -R u+w "$prefix" 2>/dev/null
  rm -rf "$prefix" "$home"
  # The build folder's own manifest is the developer's: give it back.
  if [ "$had_manifest" = 1 ]; then cp -p "$saved" "$manifest"; else rm -f "$manifest"; fi
  rm -f "$saved"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/quarnel libexec/quarnel-window share/quarnel/endungen.ini share/quarnel/optionen.ini share/quarnel/hilfe.htm \
         share/quarnel/help.htm share/applications/quarnel.desktop share/icons/hicolor/scalable/apps/quarnel.svg \
         share/man/man1/quarnel.1 share/bash-completion/completions/quarnel \
         share/zsh/vendor-completions/_quarnel share/fish/vendor_completions.d/quarnel.fish; do
  [ -f "$prefix/$f" ] || fail "missing $f"
done
ls "$prefix"/share/metainfo/*.metainfo.xml >/dev/null || fail "no AppStream metadata"
# A plain install refreshes the desktop's caches, which know the list document.
if command -v update-mime-database >/dev/null; then
  grep -q 'application/x-quarnel-list' "$prefix/share/mime/globs2" || fail "the install did not refresh the types"
fi
if command -v update-desktop-database >/dev/null; then
  grep -q 'quarnel.desktop' "$prefix/share/applications/mimeinfo.cache" || fail "the install did not refresh the entries"
fi
grep -qx "Exec=quarnel %f" "$prefix/share/applications/quarnel.desktop" || fail "Exec line"
grep -qx "MimeType=application/x-quarnel-list;inode/directory;" "$prefix/share/applications/quarnel.desktop" || fail "MimeType line"
[ "$("$prefix/bin/quarnel" --version)" = "quarnel $version" ] || fail "--version is not the project's version"

# The other user: nobody with a home of its own when this runs as root;
# otherwise this user, with the installed tree made read-only.
chmod 755 "$prefix"
# Each wrapper replaces itself by the next (setpriv and env exec), so a
# command started in the background through them is that command's process.
if [ "$(id -u)" = 0 ]; then
  chown 65534:65534 "$home"
  user=(setpriv --reuid=65534 --regid=65534 --clear-groups -- env -u XDG_CONFIG_HOME HOME="$home")
else
  chmod -R a-w "$prefix"
  user=(env -u XDG_CONFIG_HOME HOME="$home")
fi
as_user() { "${user[@]}" "$@"; }
config="$home/.config/quarnel"
snapshot() { (cd "$prefix" && find . -printf '%p %s %T@ %i\n' | sort); }
before=$(snapshot)

# The command, first of all: it reads the installed defaults and, as it only
# reads settings, makes no folder for them.
music="$home/music"
as_user mkdir -p "$music/sub" "$home/out"
as_user touch "$music/a.mp3" "$music/sub/b.MP3" "$music/c.txt"
as_user "$prefix/bin/quarnel" list --type .mp3 --txt "$home/out/list.txt" --htm "$home/out/list.htm" "$music" \
  || fail "list failed"
[ "$(grep -c '^ *[0-9][0-9]*\. ' "$home/out/list.txt")" = 2 ] || fail "list wrote $(cat "$home/out/list.txt")"
[ ! -e "$config" ] || fail "a command that only reads settings made $config"

# Without a home it can write to, the same: the installed defaults, a
# category and the page style work, and nothing is said.
as_user env HOME=/nonexistent XDG_CONFIG_HOME=/nonexistent/config "$prefix/bin/quarnel" list --category Audio \
  --htm "$home/out/nohome.htm" "$music" 2>"$home/out/nohome.err" || fail "list without a home failed"
[ ! -s "$home/out/nohome.err" ] || fail "list without a home said: $(cat "$home/out/nohome.err")"
grep -q "a.mp3" "$home/out/nohome.htm" || fail "list without a home did not list the category"
[ ! -e /nonexistent ] || fail "list without a home made /nonexistent"

# An unwritable output: status 1, a message, the other output still written.
set +e
message=$(as_user "$prefix/bin/quarnel" list --txt "$home/missing/out.txt" --htm "$home/out/again.htm" "$music" 2>&1)
status=$?
set -e
[ "$status" = 1 ] || fail "an unwritable output gave status $status"
grep -q "cannot write $home/missing/out.txt" <<<"$message" || fail "no message for the unwritable output: $message"
grep -q "a.mp3" "$home/out/again.htm" || fail "the other output was not written"

# The command reads its page style from the user's optionen.ini: a page
# colour (lines 6 and 7) changes the page's body. The user's folder as the
# window makes it.
as_user mkdir -p "$config"
for f in endungen.ini optionen.ini; do
  as_user cp "$prefix/share/quarnel/$f" "$config/$f"
  as_user chmod u+w "$config/$f"
done
as_user sed -i '6s/.*/1\r/; 7s/.*/3\r/' "$config/optionen.ini"
as_user "$prefix/bin/quarnel" list --htm "$home/out/styled.htm" "$music" || fail "list failed"
[ "$(grep '<body' "$home/out/styled.htm")" != "$(grep '<body' "$home/out/list.htm")" ] \
  || fail "the page style of the user's optionen.ini was not used"

# The window, offscreen. It has started when it has written optionen.ini
# (every start completes and saves the file, replacing it by a new one);
# a message box about missing or unwritable settings would hold it before.
# It is started as a simple command, not through the shell function: a
# function in the background is a subshell, and ending that subshell would
# leave the program running. $! is the program itself, ended and waited for.
start_window() {
  local inode
  inode=$(stat -c %i "$config/optionen.ini" 2>/dev/null || echo none)
  "${user[@]}" QT_QPA_PLATFORM=offscreen "$prefix/bin/quarnel" >"$home/window.log" 2>&1 &
  window=$!
  for _ in $(seq 1 600); do
    kill -0 "$window" 2>/dev/null || { cat "$home/window.log"; fail "the window ended at its start"; }
    if [ "$(stat -c %i "$config/optionen.ini" 2>/dev/null || echo none)" != "$inode" ]; then
      sleep 1
      # quarnel has started the window's own program in its place.
      [ "$(readlink "/proc/$window/exe")" = "$(readlink -f "$prefix/libexec/quarnel-window")" ] \
        || fail "process $window is $(readlink "/proc/$window/exe"), not the window's program"
      kill "$window"
      wait "$window" 2>/dev/null || true
      window=""
      grep -q "^quarnel:" "$home/window.log" && { cat "$home/window.log"; fail "the window reported a problem"; }
      return 0
    fi
    sleep 0.2
  done
  cat "$home/window.log"
  fail "the window did not start within two minutes"
}

# First start with an empty configuration folder.
as_user rm -rf "$config"
start_window
cmp -s "$config/endungen.ini" "$source/config/endungen.ini" || fail "endungen.ini is not the default"
[ "$(sed -n 14p "$config/optionen.ini" | tr -d '\r')" = 0 ] || fail "the default language is not German"

# The user's edits are there at the next start: English (line 14) and a new
# file type in the catalogue.
as_user sed -i '14s/.*/1\r/' "$config/optionen.ini"
printf 'Eigene\r\n.qrn\r\n' | as_user tee -a "$config/endungen.ini" >/dev/null
start_window
[ "$(sed -n 14p "$config/optionen.ini" | tr -d '\r')" = 1 ] || fail "the second start lost the language"
grep -q '^\.qrn' "$config/endungen.ini" || fail "the second start lost the catalogue edit"
[ "$(snapshot)" = "$before" ] || fail "something was written beside the program: $(diff <(echo "$before") <(snapshot))"

# A reinstall replaces the defaults, never the user's settings.
chmod -R u+w "$prefix"
echo "old default" >"$prefix/share/quarnel/optionen.ini"
kept=$(cat "$config/optionen.ini" "$config/endungen.ini")
cmake --install "$build" --prefix "$prefix" >/dev/null
cmp -s "$prefix/share/quarnel/optionen.ini" "$source/config/optionen.ini" || fail "a reinstall kept an old default"
[ "$(cat "$config/optionen.ini" "$config/endungen.ini")" = "$kept" ] || fail "a reinstall touched the user's settings"

# Uninstalling removes exactly what was installed: no file is left under the
# prefix, and the user's settings stay.
cmake --build "$build" --target uninstall >/dev/null
left=$(cd "$prefix" && find . -type f -o -type l)
[ -z "$left" ] || fail "uninstall left $left"
[ ! -e "$prefix/share/quarnel" ] || fail "uninstall left the program's share folder"
[ "$(cat "$config/optionen.ini" "$config/endungen.ini")" = "$kept" ] || fail "uninstall touched the user's settings"
echo "install for another user ok"
