#!/bin/sh
# What the door home costs while a program runs: the installed session
# under Xvfb, the same clock from the shelf (drawing every second) once
# with its door and once with the door turned off, nobody touching
# anything for SECONDS (default 60). CPU and wake-ups (times a thread went
# to sleep) of the session's processes: funhaven, the door, the window
# manager, the X server, and the program itself. The door wakes only for
# its own X events, so at rest it should not wake at all.
# Usage: door_cost.sh BUILD_DIR   (SECONDS from $DOOR_SECONDS)
set -u
seconds=${DOOR_SECONDS:-60}
build=$(realpath "$1")
. "$(dirname "$0")/../../tests/xvfb/session.sh"
. "$(dirname "$0")/../../tests/session/session_lib.sh"
root=$work/root
installTree "$build" "$root"
shelf=$work/shelf
for id in DOOR NODOOR; do
    mkdir -p "$shelf/APPS/$id"
    printf '#funhaven-exec 1\nxclock\n-update\n1\n' >"$shelf/APPS/$id/$id.RUN"
    echo "APPS/$id $id.RUN * $id X.ICO" >>"$shelf/QF_HAVEN.DAT"
done
: >"$shelf/APPS/NODOOR/NODOOR.NODOOR"

cpuNanoseconds() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }
wakeUps() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'
}
# "CPU-NS WAKE-UPS" of each process named, in order; 0 0 for a missing one.
sample() { for p in "$@"; do echo "$(cpuNanoseconds "$p") $(wakeUps "$p")"; done; }

startX
loginSession "$root"
waitRoom "at the start"
funhaven=$sessionPid
openbox=$(pgrep -n -x openbox)
printf '%-8s %-10s %10s %14s\n' run process "CPU %" "wake-ups/s"
for slot in 0 1; do
    run=$([ "$slot" = 0 ] && echo door || echo no-door)
    clickSlot "$slot"
    clock=$(waitWindow XClock) || fail "the clock did not start ($run)"
    clockPid=$(xdotool getwindowpid "$clock" 2>/dev/null || pgrep -n -x xclock)
    door=$(pgrep -P "$funhaven" -x funhaven-door || echo 0)
    [ "$run" = door ] && [ "$door" = 0 ] && fail "no door over the clock"
    [ "$run" = no-door ] && [ "$door" != 0 ] && fail "a door over the clock whose door is off"
    # At rest: the pointer still, away from the door.
    xdotool mousemove 640 600
    sleep 2
    before=$(sample "$funhaven" "$door" "$openbox" "$xvfbPid" "$clockPid")
    sleep "$seconds"
    after=$(sample "$funhaven" "$door" "$openbox" "$xvfbPid" "$clockPid")
    printf '%s\n' "$before" >"$work/before"
    printf '%s\n' "$after" >"$work/after"
    printf 'funhaven\ndoor\nopenbox\nXvfb\nxclock\n' >"$work/names"
    paste -d' ' "$work/before" "$work/after" "$work/names" | awk -v run="$run" -v d="$seconds" '{
        printf "%-8s %-10s %10.4f %14.3f\n", run, $5, 100 * ($3 - $1) / 1e9 / d, ($4 - $2) / d }'
    xkill -id "$clock" >/dev/null
    waitRoom "after the clock ($run)"
done
