#!/bin/sh
# The real room in a real window, told to stop: SIGTERM, SIGINT and SIGHUP
# (one run each) end it promptly through its normal shutdown, with status 0
# and no farewell text; losing the X server under it ends it promptly too,
# with status 0 as well, never by a crash, a hang or a status the start-up
# script would act on. Usage: real_room_stops.sh FUNROOM
set -u
funroom=$(realpath "$1")
work=$(mktemp -d)
pids=""
cleanup() {
    for p in $pids; do kill -9 "$p" 2>/dev/null; done
    [ -n "${KEEP:-}" ] && cat "$work/stderr" >&2
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

startX() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xPid=$!
    pids="$pids $xPid"
    for _ in $(seq 200); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids="$pids $!"
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    fail "openbox did not start"
}

# Starts the room in the folder and waits for its window.
startRoom() {
    (cd "$work/room" && exec "$funroom") >"$work/stdout" 2>"$work/stderr" &
    roomPid=$!
    pids="$pids $roomPid"
    timeout 10 xdotool search --sync --onlyvisible --name '^Funhaven$' >/dev/null || fail "$1: no window"
    # Let it reach its main loop.
    sleep 0.3
}

# Waits at most 5 seconds for the room to end; sets $status.
waitEnd() {
    for _ in $(seq 250); do
        kill -0 "$roomPid" 2>/dev/null || break
        sleep 0.02
    done
    kill -0 "$roomPid" 2>/dev/null && fail "$1: still running 5 seconds later"
    wait "$roomPid"
    status=$?
}

mkdir "$work/room"
printf 'Games GAME.EXE * Title RED.ICO\nShell COMMAND.COM * Dos RED.ICO\n' >"$work/room/QF_HAVEN.DAT"
head -c 1024 /dev/zero | tr '\0' e >"$work/room/RED.ICO"

startX
for sig in TERM INT HUP; do
    startRoom "SIG$sig"
    kill -s "$sig" "$roomPid"
    waitEnd "SIG$sig"
    [ "$status" = 0 ] || fail "SIG$sig: status $status"
    [ -s "$work/stdout" ] && fail "SIG$sig: printed '$(cat "$work/stdout")'"
done

# The display goes away under the running room.
startRoom "lost display"
kill -9 "$xPid"
waitEnd "lost display"
[ "$status" -ge 128 ] && fail "lost display: ended by signal $((status - 128))"
# Anything from 1 to 41 would tell the start-up script that a child chose
# an entry, or walked away.
[ "$status" = 0 ] || fail "lost display: status $status ($(head -c 200 "$work/stderr"))"
echo PASS
