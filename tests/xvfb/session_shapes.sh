#!/bin/sh
# The room and the clown take the whole 1280x1024 screen however the
# session starts: no window manager, one started together with the
# program (just before it or just after it), one started after it, one
# running already, one restarted while the program shows, one that never
# answers, and the screen changing size. Every start shows the whole
# picture, on top, with the focus and the keyboard, and none hangs.
# Starts per shape: SHAPE_ROOM_STARTS (default 2), SHAPE_CLOWN_STARTS (1).
# How long a start may take to show its picture, SHAPE_DEADLINE_MS, and to
# follow a new window manager or screen size, SHAPE_FOLLOW_MS: generous by
# default, so that a loaded machine does not fail the test; the time to the
# first picture itself is measured by bench/launch (SHAPE_DEADLINE_MS=2000
# SHAPE_FOLLOW_MS=1000 hold on a quiet machine).
# Usage: session_shapes.sh FUNROOM FUNROOM_RUN TUMBLER X11_POKE CLOSE_WINDOW
set -u
funroom=$1
runner=$2
tumbler=$3
poke=$4
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/shapes_lib.sh"
deadline=${SHAPE_DEADLINE_MS:-10000}
follow=${SHAPE_FOLLOW_MS:-5000}

# A window manager stopped while it holds the server grabbed (it does so
# for moments while it starts and manages windows) would freeze every
# client, the test's own tools too: that is a frozen server, not a
# frozen window manager. It is stopped again until the server answers.
freezeWindowManager() {
    for _ in $(seq 20); do
        kill -STOP "$wmPid"
        timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 && return 0
        kill -CONT "$wmPid"
        sleep 0.2
    done
    fail "frozen: openbox could not be stopped without holding the server"
}

# The program's window has the focus and the keyboard, and its frame is the
# top window: a child's keys and clicks reach the program, not the window
# manager. Waits up to MS milliseconds.
holdsScreen() {
    case $program in
        */tumbler) name='^tumbler$' ;;
        *) name='^Funhaven$' ;;
    esac
    since=$(date +%s%N) held=""
    while :; do
        window=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1)
        [ -n "$window" ] && held=$("$poke" holds "$window") && return 0
        [ $((($(date +%s%N) - since) / 1000000)) -gt "$1" ] && return 1
        sleep 0.05
    done
}

# Brings up SHAPE around PROGRAM, then waits until SHOWS says the picture
# is there.
tryShape() {
    shape=$1 program=$2 shows=$3
    freshX
    roomFolder
    case $shape in
        running | restarted) startWindowManager wait ;;
        together) startWindowManager ;;
        frozen) startWindowManager wait; freezeWindowManager ;;
    esac
    startProgram "$program"
    case $shape in
        alongside) startWindowManager ;;
        after) sleep 0.$(shuf -i 2-9 -n1); startWindowManager ;;
    esac
    $shows "$deadline" || fail "$shape: $(basename "$program") showed no whole picture within $deadline ms ($(windowGeometry "$(xdotool search --name "^tumbler$|^Funhaven$" | head -n1)"), $(cat "$work/stderr"))"
    holdsScreen "$follow" || fail "$shape: $(basename "$program") does not hold the screen: ${held:-no window}"
    case $shape in
        restarted)
            kill "$wmPid"
            wait "$wmPid" 2>/dev/null
            startWindowManager wait
            t0=$(date +%s%N)
            sleep 0.3  # the new manager takes the window over
            $shows "$follow" || fail "restarted: $(basename "$program") lost its picture to the new window manager"
            holdsScreen "$follow" || fail "restarted: $(basename "$program") does not hold the screen: ${held:-no window}"
            ;;
        resized)
            "$poke" root-size 1280 960 || fail "could not resize"
            t0=$(date +%s%N)
            screenSize="1280 960"
            if [ "$shows" = roomShows ]; then
                # 1280x960 is the picture at 2x without bars.
                pointerMask="320,224 331,242 rectangle 320,240 331,258"
                picture() { "$IM/convert" "$1" -crop 1280x960+0+0 +repage -sample 50% "$2"; }
            fi
            $shows "$follow" || fail "resized: $(basename "$program") did not follow the screen"
            screenSize="1280 1024"
            pointerMask="320,240 331,258"
            picture() { "$IM/convert" "$1" -crop 1280x960+0+32 +repage -sample 50% "$2"; }
            ;;
    esac
    kill -0 "$progPid" 2>/dev/null || fail "$shape: $(basename "$program") ended: $(cat "$work/stderr")"
    kill -TERM "$progPid"
    waitExit "$progPid"
    [ "$status" = 0 ] || fail "$shape: SIGTERM ended $(basename "$program") with $status"
    # Where a run killed at its time limit had got to.
    echo "$shape: $(basename "$program") ok"
}

for shape in none together alongside after running restarted resized frozen; do
    for _ in $(seq "${SHAPE_ROOM_STARTS:-2}"); do tryShape "$shape" "$funroom" roomShows; done
    for _ in $(seq "${SHAPE_CLOWN_STARTS:-1}"); do tryShape "$shape" "$tumbler" clownShows; done
done
stopX
echo PASS
