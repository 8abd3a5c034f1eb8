#!/bin/sh
# No way out for a child: under a window manager, Alt+Tab, Super, Alt+F4,
# close requests of every kind and minimising leave the room fullscreen, showing and
# holding the keyboard, and so does another window taking the focus; the
# clown refuses close requests too, ignores the pointer moving, and ends on
# a click. With and without a window manager.
# Usage: no_way_out.sh FUNROOM FUNROOM_RUN TUMBLER X11_POKE CLOSE_WINDOW
set -u
funroom=$1
runner=$2
tumbler=$3
poke=$4
closeWindow=$5
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/shapes_lib.sh"

# The program's window still covers the screen, has the focus and holds
# the keyboard, within HOLD_LIMIT_MS of what was tried: 3 s by default, so
# that a loaded machine does not fail the test; 1000 holds on a quiet one.
holdLimit=${HOLD_LIMIT_MS:-3000}
stillHolds() {
    for _ in $(seq $((holdLimit / 50))); do
        sleep 0.05
        if ! kill -0 "$progPid" 2>/dev/null; then
            wait "$progPid"
            fail "$1 ended the program with status $?: $(cat "$work/stderr" "$work/stdout")"
        fi
        [ "$(windowGeometry "$window")" = "0 0 1280 1024" ] || continue
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] || continue
        [ "$("$poke" keyboard)" = held ] && return 0
    done
    fail "(window manager: $wm) after $1: window $window, geometry $(windowGeometry "$window"), focus $(xdotool getwindowfocus), keyboard $("$poke" keyboard)"
}

# The keys of the window manager (for the room only: any key ends the
# clown, as it should).
tryKeys() {
    for keys in alt+Tab super super+e alt+F4 ctrl+alt+Right alt+space; do
        xdotool key "$keys"
        stillHolds "key $keys"
    done
}

# Close requests and another window taking the focus.
tryAll() {
    "$closeWindow" "$window" || fail "no WM_DELETE_WINDOW sent"
    stillHolds "a WM_DELETE_WINDOW message"
    "$poke" net-close "$window" || fail "no _NET_CLOSE_WINDOW sent"
    stillHolds "a _NET_CLOSE_WINDOW request"
    wmctrl -c "$1" 2>/dev/null
    stillHolds "wmctrl -c"
    xdotool windowminimize "$window" 2>/dev/null
    stillHolds "minimising"
    xmessage -center "a grown-up's window" >/dev/null 2>&1 &
    other=$!
    pids="$pids $other"
    waitUntil "$patience" visibleWindow '^xmessage$' || fail "no second window"
    stillHolds "another window coming up"
    kill "$other"
}

for wm in yes no; do
    freshX
    [ "$wm" = yes ] && startWindowManager wait
    roomFolder
    startProgram "$funroom"
    window=$(findWindow) || fail "the room opened no window"
    stillHolds "the start"
    tryKeys
    tryAll Funhaven
    t0=$(date +%s%N)
    # (a wait for the picture, not a limit: a busy machine renders slowly)
    roomShows 10000 || fail "the room's picture is gone after all that"
    kill -TERM "$progPid"
    waitExit "$progPid"
    [ "$status" = 0 ] || fail "SIGTERM ended the room with $status"

    startProgram "$tumbler"
    waitUntil "$patience" visibleWindow '^tumbler$' "$progPid" || fail "the clown opened no window"
    window=$foundWindow
    stillHolds "the clown's start"
    tryAll tumbler
    xdotool mousemove 100 100 sleep 0.2 mousemove 900 700 sleep 0.3
    kill -0 "$progPid" 2>/dev/null || fail "moving the pointer ended the clown"
    xdotool click 1
    waitExit "$progPid"
    [ "$status" = 0 ] || fail "a click ended the clown with $status"
done
stopX
echo PASS
