#!/bin/sh
# A password entry in a real window: a wrong password brings the wall back
# exactly as it was; the right one, typed after a backspace that rings the
# bell, ends the room with the entry's status. Usage: room_password.sh FUNROOM FUNROOM_RUN
set -u
funroom=$1
runner=$2
. "$(dirname "$0")/session.sh"
startSession
folder=$work/folder
mkdir "$folder"
makeIcon "$folder/a.ico" 0
makeIcon "$folder/b.ico" 5
makeIcon "$folder/c.ico" 9
# Entry 2's password "cat" is stored with bit 7 of every byte set.
{
    echo "first A.EXE * fourth a.ico"
    echo "first B.EXE * fourth b.ico"
    printf 'first C.EXE \343\341\364 fourth c.ico\n'
} >"$folder/QF_HAVEN.DAT"
echo "limit 1" >"$work/room.scenario"

export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/bell.raw"
startRoom "$funroom" "$folder"
# The arrow rests on entry 2's icon at (120,150) from here on.
xdotool mousemove 241 333
pointerMask="120,150 131,168"
waitForRender "$work/room.scenario" "$folder"

# Opens entry 2's password box and waits for it: black inside, grey frame.
boxShown() {
    [ "$(pictureColour 500 200) $(pictureColour 402 132)" = "0,0,0 170,170,170" ]
}
openBox() {
    clickPicture 120 150
    waitUntil "$patience" boxShown || fail "no password box after a click on entry 2"
}

# The bell is a square wave between two levels, about 3300 samples long.
toneSamples() {
    od -An -v -td2 -w2 "$work/bell.raw" 2>/dev/null | awk '$1 == 6000 || $1 == -6000 { n++ } END { print n + 0 }'
}
bellRung() {
    [ "$(toneSamples)" -ge 3000 ]
}

openBox
xdotool type dog
xdotool key Return
waitForRender "$work/room.scenario" "$folder"
kill -0 "$roomPid" 2>/dev/null || fail "the room ended after a wrong password"

openBox
xdotool key BackSpace
# The tone plays out before the room ends.
waitUntil "$patience" bellRung || fail "the bell left $(toneSamples) tone samples in the audio output"
xdotool type cat
xdotool key Return
waitExit "$roomPid"
[ "$status" = 38 ] || fail "the right password gave status $status"
[ -s "$work/stdout" ] && fail "an ordinary choice printed '$(cat "$work/stdout")'"

echo PASS
