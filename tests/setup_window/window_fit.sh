#!/bin/sh
# Every control of every page within reach at 1024x600, in each language.
# Usage: window_fit.sh WINDOW_FIT DEMO
set -u
windowFit=$1
demo=$2
. "$(dirname "$0")/../xvfb/session.sh"
startX 1024x600
cp -r "$demo" "$work/shelf"
mkdir -p "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" GSETTINGS_BACKEND=memory GTK_A11Y=none NO_AT_BRIDGE=1
# A GTK critical (a template child unbound, a cast gone wrong) ends the run.
export LANG=C.UTF-8 LC_ALL= G_DEBUG=fatal-criticals
for lang in en de fr; do
    LANGUAGE=$lang "$windowFit" "$work/shelf" >"$work/$lang.out" 2>&1 || fail "in $lang: $(cat "$work/$lang.out")"
    echo "$lang: $(tail -n1 "$work/$lang.out")"
done
echo PASS
