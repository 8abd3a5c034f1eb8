#!/bin/sh
# Quick taps on a room that has just appeared, as a touch screen makes them:
# the pointer jumps to a slot, moves a few pixels and clicks, all in one
# burst. Every fresh room must end with the status of the entry tapped.
# Usage: room_taps.sh FUNROOM FUNROOM_RUN; TAPS sets how many rooms (20).
set -u
funroom=$1
taps=${TAPS:-20}
. "$(dirname "$0")/session.sh"
startSession
sessionPids=$pids
folder=$work/folder
mkdir "$folder"
# Red icons: a room whose last icon shows has its pointer ready.
awk 'BEGIN { for (i = 0; i < 1024; i++) printf "e" }' >"$folder/red.ico"
for i in $(seq 0 39); do echo "first P$i.EXE * fourth red.ico"; done >"$folder/QF_HAVEN.DAT"

# Waits until the picture pixel (x, y) is red.
waitForRed() {
    for _ in $(seq 100); do
        [ "$(pictureColour "$1" "$2")" = "170,0,0" ] && return 0
        sleep 0.05
    done
    fail "the room's icons never showed"
}

missed=""
for try in $(seq "$taps"); do
    index=$(((try * 7) % 40))
    row=$((index / 10))
    column=$((index % 10))
    # The middle of the slot's icon, in picture pixels, then on the 2x screen.
    x=$((47 + (row == 0) + 33 * column + 16))
    y=$((134 + 40 * row + 16))
    sx=$((x * 2 + 1))
    sy=$((y * 2 + 33))
    startRoom "$funroom" "$folder"
    waitForRed 360 270
    xdotool mousemove $((sx - 4)) $((sy - 2)) mousemove "$sx" "$sy" click 1
    # A lost tap leaves the room waiting for its idle time: stop it.
    if ! timeout 10 sh -c "while kill -0 $roomPid 2>/dev/null; do sleep 0.02; done"; then
        kill -TERM "$roomPid"
    fi
    waitExit "$roomPid"
    pids=$sessionPids
    [ "$status" = $((40 - index)) ] || missed="$missed
  try $try: slot $index at ($x,$y) gave status $status, not $((40 - index))"
    [ -s "$work/stdout" ] && fail "a tap brought the text '$(cat "$work/stdout")'"
done
[ -z "$missed" ] || fail "taps not counted where they were made:$missed"
echo "PASS ($taps taps)"
