#!/bin/sh
# The room with a full list of icons in a real window equals the headless
# render of the same room pixel for pixel, once the 2x scale and the bars
# are undone and the pointer is out of the way. Usage: room_picture.sh FUNROOM FUNROOM_RUN
set -u
funroom=$1
runner=$2
. "$(dirname "$0")/session.sh"
startSession
folder=$work/folder
makeShelf "$folder" 41
echo "limit 1" >"$work/room.scenario"

startRoom "$funroom" "$folder"
# In the bar below the picture: the driver holds the arrow on the last row.
xdotool mousemove 1200 1023
pointerMask="600,479 611,479"
waitForRender "$work/room.scenario" "$folder"
kill -TERM "$roomPid"
waitExit "$roomPid"
[ "$status" = 0 ] || fail "SIGTERM ended the room with status $status"
[ -s "$work/stdout" ] && fail "SIGTERM brought the text '$(cat "$work/stdout")'"
echo PASS
