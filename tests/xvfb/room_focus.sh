#!/bin/sh
# Another window pops up over the room: the room takes the focus and the
# keyboard back at once, is painted again exactly as before and still
# answers a click. The pointer leaving
# the picture for the black bars and coming back changes nothing either.
# Usage: room_focus.sh FUNROOM FUNROOM_RUN
set -u
funroom=$1
runner=$2
. "$(dirname "$0")/session.sh"
startSession
folder=$work/folder
mkdir "$folder"
makeIcon "$folder/a.ico" 0
makeIcon "$folder/b.ico" 7
{
    echo "first A.EXE * fourth a.ico"
    echo "first B.EXE * fourth b.ico"
} >"$folder/QF_HAVEN.DAT"
echo "limit 1" >"$work/room.scenario"

startRoom "$funroom" "$folder"
xdotool mousemove 1100 900
pointerMask="550,434 561,452"
waitForRender "$work/room.scenario" "$folder"

xmessage -center "a grown-up's window" >/dev/null 2>&1 &
other=$!
pids="$pids $other"
# (xmessage names no process on its window: found by name.)
waitUntil "$patience" visibleWindow '^xmessage$' || fail "no second window"
otherWindow=$foundWindow
# A grown-up's window asking for the focus does not keep it from the room.
xdotool windowactivate "$otherWindow" 2>/dev/null
waitUntil "$patience" hasFocus "$window" || fail "the room did not take the focus back"
# A room that ends on losing the focus is caught here or, if it takes its
# time, by the picture and the click below.
kill -0 "$roomPid" 2>/dev/null || fail "the room ended when it lost the focus"
waitForRender "$work/room.scenario" "$folder"
kill "$other"
wait "$other" 2>/dev/null

# Out into the bar below the picture, where the driver holds the arrow on
# the last row, and back.
xdotool mousemove 640 1020
pointerMask="320,479 331,479"
waitForRender "$work/room.scenario" "$folder"
xdotool mousemove 1100 900
pointerMask="550,434 561,452"
waitForRender "$work/room.scenario" "$folder"

clickPicture 90 150   # entry 1 on the top shelf
waitExit "$roomPid"
[ "$status" = 39 ] || fail "a click after the focus came back gave status $status"
echo PASS
