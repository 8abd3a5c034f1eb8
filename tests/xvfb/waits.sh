# Sourced by the X tests' libraries: waiting for a condition by the wall
# clock, never for a fixed time, and the few X facts they all read. Each
# wait lasts at most $patience seconds (XVFB_PATIENCE, default 60); a
# passing run is as fast as the condition.
#   waitUntil SECONDS CMD  runs CMD until it succeeds; 1 after SECONDS
#   allGone PID...         true once none of the processes is left
#   waitExit PID           waits for PID to end; sets status (needs fail)
#   windowGeometry WINDOW  "X Y WIDTH HEIGHT" on the screen, frame excluded

patience=${XVFB_PATIENCE:-60}

waitUntil() {
    untilTime=$(($(date +%s) + $1))
    shift
    while ! "$@"; do
        [ "$(date +%s)" -lt "$untilTime" ] || return 1
        sleep 0.05
    done
}

allGone() {
    for gonePid in "$@"; do kill -0 "$gonePid" 2>/dev/null && return 1; done
    return 0
}

waitExit() {
    waitUntil "$patience" allGone "$1" || fail "process $1 did not end"
    wait "$1"
    status=$?
}

windowGeometry() {
    xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width/ { w = $NF } /^ *Height/ { h = $NF } END { print x, y, w, h }'
}
