#!/bin/sh
# The Wayland session beside the X one, both installed and started as a
# display manager starts them, on a shelf of one program (xcalc):
#   1. login to the room's first picture: from the session's command to the
#      room's floor on the screen (headless sway at 1280x720; Xvfb at
#      1280x1024 with openbox), RUNS times each, the median;
#   2. the whole Wayland session at rest in the room, the compositor
#      included, over SECONDS, every process and thread (Xwayland starts
#      only with an X program); the X session's: bench_session_rest.
# Usage: wayland_bench.sh BUILD_DIR WAYLAND_POINTER
#   (RUNS from $RUNS, default 5; SECONDS from $REST_SECONDS, default 60)
set -u
build=$1
pointerTool=$2
runs=${RUNS:-5}
seconds=${REST_SECONDS:-60}
here=$(dirname "$(readlink -f "$0")")
. "$here/../../tests/xvfb/session.sh"
. "$here/../../tests/wayland/wayland_lib.sh"
. "$here/../session/bench_session_lib.sh"
benchSetUp "$build" xcalc
nowMs() { echo $(($(date +%s%N) / 1000000)); }
# The room's floor, at picture (600, 470): its cyan.
floorOnWayland() {
    asKid grim -g "1060,705 1x1" -t ppm - 2>/dev/null | tail -c 3 | od -An -tx1 | tr -d ' \n' | grep -q '^55ffff$'
}
floorOnX() {
    "$IM/import" -window root -crop 1x1+1200+972 -depth 8 ppm:- 2>/dev/null | tail -c 3 | od -An -tx1 | tr -d ' \n' |
        grep -q '^55ffff$'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/wayland.ms"
for _ in $(seq "$runs"); do
    started=$(nowMs)
    # shellcheck disable=SC2086
    loginWayland "$root" $shelfArg
    waitUntil "$patience" floorOnWayland || fail "no room on the Wayland output"
    echo $(($(nowMs) - started)) >>"$work/wayland.ms"
    outer=$(pgrep -u "$kid" -a -f "$root/.*bin/funhaven-wayland-session" | grep -v -e --inside -e 'sh -c' | cut -d' ' -f1)
    kill -TERM $outer
    waitExit "$sessionPid"
done
: >"$work/x.ms"
startX
for _ in $(seq "$runs"); do
    started=$(nowMs)
    startXSession "$work/xhome"
    waitUntil "$patience" floorOnX || fail "no room on the X screen"
    echo $(($(nowMs) - started)) >>"$work/x.ms"
    kill -TERM "$xSession"
    waitExit "$xSession"
    waitUntil 10 sh -c '! pgrep -f "openbox --sm-disable --config-file $0" >/dev/null' "$root" || :
done
echo "login to the room's first picture, median of $runs (ms):"
echo "  Wayland (sway, 1280x720)              $(median <"$work/wayland.ms")   ($(tr '\n' ' ' <"$work/wayland.ms"))"
echo "  X (Xvfb already up, 1280x1024)        $(median <"$work/x.ms")   ($(tr '\n' ' ' <"$work/x.ms"))"

echo
# Every process of the session carries the tag (not this script's own).
FUNHAVEN_REST_TAG=$$-$(date +%s%N)
# shellcheck disable=SC2086
loginWayland "$root" $shelfArg
tag=$FUNHAVEN_REST_TAG
unset FUNHAVEN_REST_TAG
waitUntil "$patience" floorOnWayland || fail "no room on the Wayland output"
# No X server to set apart: the compositor is the session's own. Its
# headless backend draws a frame 60 times a second whether or not anything
# changed (a screen's compositor draws on damage only): its count here is
# that clock's, not what sway costs on a screen.
sleep 5  # the start over, threads and all
pointerTo 700 500
sleep 1
python3 "$here/../session/rest_wakeups.py" "$tag" "$seconds" 0 \
    --title "the Wayland session at rest in the room" || fail "the measure failed"
