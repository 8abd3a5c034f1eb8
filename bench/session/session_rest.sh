#!/bin/sh
# What the whole child's session costs while nothing happens: the installed
# session on a bare X server (as a display manager starts it), a shelf of
# two programs, and every process of the session (every thread) counted
# over SECONDS after one pointer move, the X server apart:
#   1. at rest in the room,
#   2. with a program from the shelf (xcalc) and its door up, the program's
#      own wake-ups apart.
# Usage: session_rest.sh BUILD_DIR   (SECONDS from $REST_SECONDS, default 60)
set -u
build=$1
seconds=${REST_SECONDS:-60}
here=$(dirname "$(readlink -f "$0")")
. "$here/../../tests/xvfb/session.sh"
. "$here/../../tests/session/session_lib.sh"
. "$here/bench_session_lib.sh"
benchSetUp "$build" xcalc xclock

startX
# Every process of the session carries the tag, whoever its parent.
tag=$$-$(date +%s%N)
startXSession "$work/home" FUNHAVEN_REST_TAG="$tag"
sessionPid=$xSession
waitRoom "at the start"
measure() {
    sleep 2  # the start, or the program's, over
    xdotool mousemove 700 500 && sleep 0.5
    python3 "$here/rest_wakeups.py" "$tag" "$seconds" "$xvfbPid" "$@" || fail "the measure failed"
}
measure --title "the session at rest in the room"

doorShown() { [ -n "$(xdotool search --onlyvisible --name '^Funhaven door$' 2>/dev/null | head -n1)" ]; }
clickSlot 0
waitNoRoom "for the calculator"
waitWindow XCalc >/dev/null || fail "the calculator showed no window"
waitUntil "$patience" doorShown || fail "no door over the calculator"
echo
measure --program --title "with the calculator and its door up"
kill -TERM "$sessionPid"
waitExit "$sessionPid"
