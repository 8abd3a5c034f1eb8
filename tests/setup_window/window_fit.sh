#!/bin/sh
# Every control of every page within reach at 1024x600, in each language,
# with the problem banner shown (the demo shelf's programs are stand-ins
# that are not there), on a machine without Timekpr-nExT and on one where
# it answers (a stand-in timekpra): with the child's time, and with its
# refusal, the longest answer the Time page shows.
# Usage: window_fit.sh WINDOW_FIT DEMO
set -u
windowFit=$1
demo=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../xvfb/session.sh"
startX 1024x600
cp -r "$demo" "$work/shelf"
mkdir -p "$work/home" "$work/bin" "$work/nobin"
ln -s "$here/timekpra" "$work/bin/timekpra"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" GSETTINGS_BACKEND=memory GTK_A11Y=none NO_AT_BRIDGE=1
# A GTK critical (a template child unbound, a cast gone wrong) ends the run.
export LANG=C.UTF-8 LC_ALL= G_DEBUG=fatal-criticals TIMEKPRA_STATE="$work"
for lang in en de fr; do
    for case in "none $work/nobin" "ok $work/bin:$PATH" "refuse $work/bin:$PATH"; do
        mode=${case%% *}
        LANGUAGE=$lang TIMEKPRA_MODE=$mode PATH=${case#* } "$windowFit" "$work/shelf" kidpa >"$work/$lang.out" 2>&1 ||
            fail "in $lang, Timekpr-nExT $mode: $(cat "$work/$lang.out")"
        echo "$lang, Timekpr-nExT $mode: $(tail -n1 "$work/$lang.out")"
    done
done
[ -s "$work/calls" ] || fail "the Time page never asked timekpra"
echo PASS
