#!/bin/sh
# The waiting room sleeps between events, yet its hands move when the wall
# clock's minute changes: the room, started at 10:10:40 on a shifted wall
# clock (the monotonic one left alone), shows the headless render of 10:10,
# then, with nobody touching anything, that of 10:11.
# Usage: room_clock.sh FUNROOM FUNROOM_RUN
set -u
funroom=$(realpath "$1")
runner=$2
faketime=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[ -r "$faketime" ] || { echo "SKIP: libfaketime is not installed"; exit 77; }
. "$(dirname "$0")/session.sh"
startSession
folder=$work/folder
makeShelf "$folder" 10

# The headless room at a minute, pointer corner masked, as $work/TIME.png.
renderAt() {
    mkdir -p "$work/render-$1"
    printf 'clock %s:00\nlimit 1\n' "$1" >"$work/scenario-$1"
    "$runner" "$work/scenario-$1" "$folder" "$work/render-$1" || fail "headless render failed"
    maskPointer "$work/render-$1/screen.png" "$work/$1.png"
}
showsMinute() {
    shot "$work/shot.ppm"
    picture "$work/shot.ppm" "$work/picture.png"
    maskPointer "$work/picture.png" "$work/picture.png"
    [ "$(differingPixels "$work/picture.png" "$work/$1.png")" = 0 ]
}
pointerMask="600,479 611,479"
renderAt 10:10
renderAt 10:11

(cd "$folder" && FAKETIME="@2026-12-24 10:10:40" FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD=$faketime \
    exec "$funroom") >"$work/stdout" 2>"$work/stderr" &
roomPid=$!
pids="$pids $roomPid"
window=$(findWindow "$roomPid")
[ -n "$window" ] || fail "the room opened no window: $(tail -n 3 "$work/stderr")"
xdotool mousemove 1200 1023  # below the picture: the arrow on its last row
waitUntil "$patience" showsMinute 10:10 || fail "the room never showed 10:10"
waitUntil "$patience" showsMinute 10:11 || fail "the hands did not move to 10:11"
kill -TERM "$roomPid"
waitExit "$roomPid"
[ "$status" = 0 ] || fail "SIGTERM ended the room with status $status"
echo PASS
