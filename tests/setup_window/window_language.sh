#!/bin/sh
# In the parent's language: with LANGUAGE=de (and fr) the window's title and
# labels come translated and the window still fits 1024x600; qfsetup's help
# speaks German too.
# Usage: window_language.sh OPEN_WINDOW QFSETUP
set -u
openWindow=$1
qfsetup=$2
. "$(dirname "$0")/../xvfb/session.sh"
startX 1024x600
startWindowManager wait
mkdir -p "$work/shelf" "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" GSETTINGS_BACKEND=memory GTK_A11Y=none NO_AT_BRIDGE=1
export LANG=C.UTF-8 LC_ALL=

LANGUAGE=de "$qfsetup" --help | head -n1 | grep -q '^Aufruf: qfsetup' || fail "qfsetup --help is not German: $(LANGUAGE=de "$qfsetup" --help | head -n1)"
for case in "de Funhaven-Einrichtung" "fr Réglages de Funhaven"; do
    lang=${case%% *}
    title=${case#* }
    LANGUAGE=$lang "$openWindow" "$work/shelf" >"$work/$lang.out" 2>"$work/$lang.err" &
    pid=$!
    pids="$pids $pid"
    waitUntil "$patience" visibleWindow "^$title\$" || fail "no window titled $title: $(cat "$work/$lang.err")"
    eval "$(xdotool getwindowgeometry --shell "$foundWindow")"
    [ "$WIDTH" -le 1024 ] && [ "$HEIGHT" -le 600 ] || fail "in $lang the window needs ${WIDTH}x$HEIGHT"
    kill "$pid"
    waitExit "$pid"
done
echo PASS
