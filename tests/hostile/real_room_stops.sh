#!/bin/sh
# The real room in a real window, told to stop: SIGTERM, SIGINT and SIGHUP
# (one run each) end it promptly through its normal shutdown, with status 0
# and no farewell text; losing the X server under it ends it promptly too,
# with status 0 as well, never by a crash, a hang or a status the start-up
# script would act on. Usage: real_room_stops.sh FUNROOM
set -u
funroom=$1
. "$(dirname "$0")/../xvfb/session.sh"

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

startSession
mkdir "$work/room"
printf 'Games GAME.EXE * Title RED.ICO\nShell COMMAND.COM * Dos RED.ICO\n' >"$work/room/QF_HAVEN.DAT"
head -c 1024 /dev/zero | tr '\0' e >"$work/room/RED.ICO"

for sig in TERM INT HUP; do
    startRoom "$funroom" "$work/room"
    sleep 0.3  # let it reach its main loop
    kill -s "$sig" "$roomPid"
    waitEnd "SIG$sig"
    [ "$status" = 0 ] || fail "SIG$sig: status $status"
    [ -s "$work/stdout" ] && fail "SIG$sig: printed '$(cat "$work/stdout")'"
done

# The display goes away under the running room.
startRoom "$funroom" "$work/room"
sleep 0.3
kill -9 "$xvfbPid"
# Killed, the server leaves its socket behind.
wait "$xvfbPid" 2>/dev/null
rm -f "/tmp/.X11-unix/X${DISPLAY#:}"
waitEnd "lost display"
[ "$status" -ge 128 ] && fail "lost display: ended by signal $((status - 128))"
# Anything from 1 to 41 would tell the start-up script that a child chose
# an entry, or walked away.
[ "$status" = 0 ] || fail "lost display: status $status ($(head -c 200 "$work/stderr"))"
echo PASS
