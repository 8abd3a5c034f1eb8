#!/bin/sh
# The session's sourced set-up leaves the shell as it found it: after
# hiding the doors of a list of data folders (one with a space in its
# name, one missing, one relative), word splitting is the shell's own again,
# and each door is hidden while a game is not. Usage: setup_script.sh SOURCE_DIR
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
me=setup-test
say() { echo "say: $*" >&2; }
. "$1/session/session-setup.sh"
mkdir -p "$work/a b/applications" "$work/c/applications" "$work/out"
printf '[Desktop Entry]\nName=Web\nExec=web\nCategories=Network;WebBrowser;\n' >"$work/a b/applications/web.desktop"
printf '[Desktop Entry]\nName=Term\nExec=term\nCategories=System;TerminalEmulator;\n' >"$work/c/applications/term.desktop"
printf '[Desktop Entry]\nName=Game\nExec=game\nCategories=Game;\n' >"$work/c/applications/game.desktop"
ifs=$IFS
hideDoors "$work/out" "$work/a b:$work/missing:relative:$work/c" /stand-in
[ "$IFS" = "$ifs" ] || fail "the set-up changed IFS to '$IFS'"
one=x
set -- ${one:+"a" "b"}
[ $# = 2 ] || fail "words no longer split after the set-up: $#"
[ "$(ls "$work/out" | tr '\n' ' ')" = "term.desktop web.desktop " ] || fail "hidden: $(ls "$work/out")"
grep -qx 'Exec=/stand-in web.desktop %U' "$work/out/web.desktop" || fail "the hidden entry: $(cat "$work/out/web.desktop")"
echo PASS
