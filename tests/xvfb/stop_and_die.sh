#!/bin/sh
# The end of a session: SIGTERM, then the X server gone 0-100 ms later, in
# every phase of the room (making the window, the main loop, the password
# box, closing the window) and of the clown (making the window, the
# animation, closing). The program is gone soon after the server every
# time, never spinning, with the status a stop or a lost display gives.
# Tries per phase: STOP_TRIES (default 3). How soon: STOP_LIMIT_MS, 3 s by
# default so that a loaded machine does not fail the test (a spinning
# program never ends); 1000 holds on a quiet machine.
# Usage: stop_and_die.sh FUNROOM FUNROOM_RUN TUMBLER X11_POKE CLOSE_WINDOW
set -u
funroom=$1
tumbler=$3
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/shapes_lib.sh"
limit=${STOP_LIMIT_MS:-3000}

sleepMs() { sleep "$(awk -v ms="$1" 'BEGIN { printf "%.3f", ms / 1000 }')"; }

# Sends SIGTERM, ends the X server after a random 0-100 ms, and expects the
# program gone within the limit with one of the STATUSES.
stopAndDie() {
    phase=$1 statuses=$2
    kill -TERM "$progPid" 2>/dev/null
    sleepMs "$(shuf -i 0-100 -n1)"
    kill -TERM "$xvfbPid"
    died=$(date +%s%N)
    while kill -0 "$progPid" 2>/dev/null; do
        if [ $((($(date +%s%N) - died) / 1000000)) -gt "$limit" ]; then
            cpu=$(ps -o %cpu= -p "$progPid")
            fail "$phase: still running ${limit} ms after the X server went (CPU $cpu %)"
        fi
        sleep 0.01
    done
    wait "$progPid"
    status=$?
    case " $statuses " in
        *" $status "*) ;;
        *) fail "$phase: status $status, wanted one of $statuses: $(tail -n 3 "$work/stderr")" ;;
    esac
    wait "$xvfbPid" 2>/dev/null
    xvfbPid=""
}

tries=${STOP_TRIES:-3}
for _ in $(seq "$tries"); do
    # Making the window: Xlib's own ending (1) or the signal's (143) are
    # possible before the room has its handlers.
    freshX; startWindowManager wait; roomFolder
    startProgram "$funroom"
    sleepMs "$(shuf -i 0-60 -n1)"
    stopAndDie "room, making the window" "0 1 143"

    freshX; startWindowManager wait; roomFolder
    startProgram "$funroom"
    findWindow >/dev/null || fail "no room window"
    stopAndDie "room, main loop" "0"

    freshX; startWindowManager wait; roomFolder
    # A password on the entry: bytes with bit 7 set, here of "ab".
    printf 'first A.EXE \341\342 fourth a.ico\r\n' >"$work/folder/QF_HAVEN.DAT"
    startProgram "$funroom"
    findWindow >/dev/null || fail "no room window"
    sleep 0.3
    clickPicture 60 150
    sleep 0.2
    stopAndDie "room, password box" "0"

    freshX; startWindowManager wait; roomFolder
    startProgram "$funroom"
    findWindow >/dev/null || fail "no room window"
    sleep 0.3
    clickPicture 60 150
    sleepMs "$(shuf -i 0-20 -n1)"
    stopAndDie "room, closing the window" "0 40"

    freshX; startWindowManager wait
    startProgram "$tumbler"
    sleepMs "$(shuf -i 0-60 -n1)"
    stopAndDie "clown, making the window" "0 1 143"

    freshX; startWindowManager wait
    startProgram "$tumbler"
    waitUntil "$patience" visibleWindow '^tumbler$' "$progPid" || fail "no clown window"
    stopAndDie "clown, animation" "0 1"

    freshX; startWindowManager wait
    startProgram "$tumbler"
    waitUntil "$patience" visibleWindow '^tumbler$' "$progPid" || fail "no clown window"
    sleep 0.2
    xdotool key space
    stopAndDie "clown, closing" "0 1"
done
stopX
echo PASS
