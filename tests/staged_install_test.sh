#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A staged install, as a distribution's package build makes one: every file
# lands under DESTDIR once and is in install_manifest.txt, nothing lands
# outside it, the program is stripped on request, the desktop entry and the
# AppStream metadata validate, the manual page renders without a warning,
# bash completes "quarnel list", and uninstalling empties the stage again.
# Usage: staged_install_test.sh BUILD_DIR
set -euo pipefail
build=$1
fail() { echo "FAILED: $*"; exit 1; }

stage=$(mktemp -d)
prefix=/opt/quarnel-staged-$$ # a prefix that is not there: nothing may land in it
manifest="$build/install_manifest.txt"
saved=$(mktemp)
had_manifest=0
[ -f "$manifest" ] && { cp -p "$manifest" "$saved"; had_manifest=1; }
cleanup() {
  rm -rf "$stage"
  if [ "$had_manifest" = 1 ]; then cp -p "$saved" "$manifest"; else rm -f "$manifest"; fi
  rm -f "$saved"
}
trap cleanup EXIT

DESTDIR=$stage cmake --install "$build" --prefix "$prefix" --strip >/dev/null
[ ! -e "$prefix" ] || fail "files were installed outside DESTDIR, in $prefix"

installed=$(cd "$stage" && find . \( -type f -o -type l \) -printf '/%P\n' | sort)
listed=$(sort "$manifest")
[ -n "$installed" ] || fail "nothing was installed"
[ "$(sort -u "$manifest")" = "$listed" ] || fail "the manifest names a file twice"
[ "$installed" = "$listed" ] || fail "the staged files and the manifest differ: $(diff <(echo "$listed") <(echo "$installed"))"
grep -q "^$prefix/bin/quarnel\$" <<<"$listed" || fail "the program is not in bin/"
grep -q "^$prefix/libexec/quarnel-window\$" <<<"$listed" || fail "the window's program is not in libexec/"
grep -q "^$prefix/share/quarnel/optionen.ini\$" <<<"$listed" || fail "the defaults are not in share/quarnel/"
grep -q "^$prefix/share/quarnel/screenshot.png\$" <<<"$listed" || fail "the metadata's picture is not installed"

# (Outputs are taken whole before grep -q reads them: a writer cut off by
# grep's early exit would fail the pipe.)
for program in bin/quarnel libexec/quarnel-window; do
  sections=$(readelf -S "$stage$prefix/$program")
  grep -q '\.symtab' <<<"$sections" && fail "--strip left the symbol table in $program"
  grep -q '\.debug_info' <<<"$sections" && fail "--strip left the debugging sections in $program"
done
version=$("$stage$prefix/bin/quarnel" --version)
grep -q '^quarnel [0-9]' <<<"$version" || fail "the stripped program does not run"

desktop-file-validate "$stage$prefix/share/applications/quarnel.desktop" || fail "desktop-file-validate"
metainfo=$(ls "$stage$prefix"/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >/dev/null || { appstreamcli validate --no-net "$metainfo"; fail "appstreamcli validate"; }
grep -q "<release version=\"${version#quarnel }\"" "$metainfo" \
  || fail "the metadata's release is not the program's version"

page=$(MANWIDTH=80 man --warnings -l "$stage$prefix/share/man/man1/quarnel.1" 2>"$stage/man.err")
[ ! -s "$stage/man.err" ] || fail "the manual page renders with warnings: $(cat "$stage/man.err")"
for topic in "quarnel list" "--append BASE" "EXIT STATUS" ".config/quarnel" "optionen.ini"; do
  grep -qF -- "$topic" <<<"$page" || fail "the manual page does not mention $topic"
done

# Completion: the command, the options of "list", the languages, and the
# file types of the installed catalogue.
complete_line() {
  # shellcheck disable=SC1090
  PATH="$stage$prefix/bin:$PATH" HOME="$stage/home" XDG_CONFIG_HOME="" bash -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(( $# - 1 ))
    _quarnel; printf "%s\n" "${COMPREPLY[@]}"' _ "$stage$prefix/share/bash-completion/completions/quarnel" "$@"
}
mkdir -p "$stage/empty"
[ "$(cd "$stage/empty" && complete_line quarnel l)" = list ] || fail "the command does not complete"
rmdir "$stage/empty"
[ "$(complete_line quarnel list --la)" = --lang ] || fail "--lang does not complete"
[ "$(complete_line quarnel list --lang '' | tr '\n' ' ')" = "de en " ] || fail "the languages do not complete"
types=$(complete_line quarnel list --type .mp)
grep -qx '\.mp3' <<<"$types" || fail "--type does not offer the catalogue's types: $types"
complete_line quarnel list --no-subfolders --details --htm x.htm "" >/dev/null || fail "completing a folder failed"
# After "--opt=", which bash splits at "="; names with blanks whole; the
# window's list documents and folders for the first word.
[ "$(complete_line quarnel list --lang = e)" = en ] || fail "--lang=e does not complete"
grep -qx '\.mp3' <<<"$(complete_line quarnel list --type = .mp)" || fail "--type=.mp does not complete"
mkdir -p "$stage/comp/My Music" "$stage/comp/Myself"
touch "$stage/comp/My list.mpl" "$stage/comp/My notes.txt"
offered=$(cd "$stage/comp" && complete_line quarnel My | LC_ALL=C sort)
[ "$offered" = $'My Music\nMy list.mpl\nMyself' ] || fail "the first word offers: $offered"
offered=$(cd "$stage/comp" && complete_line quarnel list "My M")
[ "$offered" = "My Music" ] || fail "a folder with a blank is offered as: $offered"
rm -rf "$stage/comp"
categories=$(complete_line quarnel list --category Au)
grep -qx 'Audio' <<<"$categories" || fail "--category does not offer the catalogue's categories: $categories"

# Every option the help names is in the manual page and is completed.
help=$("$stage$prefix/bin/quarnel" --help)
options=$(grep -oE -- '--[a-z][a-z0-9-]+' <<<"$help" | sort -u)
[ -n "$options" ] || fail "the help names no option"
offered=$(complete_line quarnel list --)
for option in $options; do
  grep -qF -- "$option" <<<"$(sed 's/\\-/-/g' "$stage$prefix/share/man/man1/quarnel.1")" \
    || fail "the manual page does not name $option"
  grep -qx -- "$option" <<<"$offered" || fail "completion does not offer $option"
done

# A list document is the program's type, not a subtitle or a video that
# also claim *.mpl: the staged types, made into a cache of their own beside
# the system's, as a desktop reads them.
mime_check=$stage/mime-check
mkdir -p "$mime_check"
cp -r "$stage$prefix/share/mime" "$mime_check/"
update-mime-database "$mime_check/mime" >/dev/null 2>&1 || fail "update-mime-database refused the list document's type"
printf 'a.mp3\r\n' >"$stage/music.mpl"
type=$(XDG_DATA_DIRS="$mime_check:/usr/share" XDG_DATA_HOME="$stage/no-data-home" \
  gio info -a standard::content-type "$stage/music.mpl" | sed -n 's/^ *standard::content-type: //p')
[ "$type" = application/x-quarnel-list ] || fail "a .mpl is taken for $type"
rm -rf "$mime_check" "$stage/music.mpl"
grep -q '^MimeType=.*inode/directory;' "$stage$prefix/share/applications/quarnel.desktop" \
  || fail "the desktop entry does not open folders"

# zsh and fish: their scripts parse, name every option, and fish, which can
# be asked, completes an option, a choice and the catalogue's types.
zsh_script=$stage$prefix/share/zsh/vendor-completions/_quarnel
fish_script=$stage$prefix/share/fish/vendor_completions.d/quarnel.fish
zsh -n "$zsh_script" || fail "the zsh completion does not parse"
fish --no-execute "$fish_script" || fail "the fish completion does not parse"
for option in $options; do
  grep -qF -- "$option" "$zsh_script" || fail "the zsh completion does not name $option"
  grep -qF -- "-l ${option#--} " "$fish_script" || fail "the fish completion does not name $option"
done
fish_complete() {
  PATH="$stage$prefix/bin:$PATH" HOME="$stage/home" XDG_CONFIG_HOME="" \
    fish --no-config -c "source '$fish_script'; complete -C '$1'" | cut -f1
}
[ "$(fish_complete 'quarnel list --la')" = --lang ] || fail "fish does not complete --lang"
[ "$(fish_complete 'quarnel list --lang ' | tr '\n' ' ')" = "de en " ] || fail "fish does not complete the languages"
grep -qx '\.mp3' <<<"$(fish_complete 'quarnel list --type .mp')" || fail "fish does not offer the catalogue's types"

DESTDIR=$stage cmake --build "$build" --target uninstall >/dev/null
left=$(cd "$stage" && find . \( -type f -o -type l \) ! -name man.err)
[ -z "$left" ] || fail "uninstall left $left"
echo "staged install ok"
