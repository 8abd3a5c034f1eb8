#!/bin/sh
# The SDL backend in a real window: the picture scaled 2x with bars, window
# positions mapped onto the picture, keys turned into key bytes, and every
# stop signal ending in one quit, while a close request is refused.
# Usage: sdl_backend.sh SDL_PROBE CLOSE_WINDOW
set -u
probe=$1
closeWindow=$2
. "$(dirname "$0")/session.sh"
startSession
# Keys missing from the keyboard map make xdotool change the map for a
# moment, and a busy client may read the key before the change: the map
# has them from the start.
xmodmap -e "keycode 250 = eacute" -e "keycode 251 = Greek_alpha" || fail "could not add keys to the keyboard map"

# Starts the probe; its report lines collect in $work/out.
startProbe() {
    : >"$work/out"
    "$probe" "$work/frame.ppm" >"$work/out" 2>"$work/err" &
    probePid=$!
    pids="$pids $probePid"
    window=$(findWindow "$probePid")
    [ -n "$window" ] || fail "no window: $(tail -n 3 "$work/err")"
    waitFor ready
    waitUntil "$patience" hasFocus "$window" || fail "the probe's window never got the focus"
}

# Waits until the probe has reported LINE.
waitFor() {
    waitUntil "$patience" grep -qx "$1" "$work/out" ||
        fail "probe never said '$1'; it said: $(tr '\n' '|' <"$work/out")"
}

# Runs an xdotool command and prints the probe's report lines it caused
# on one line. A final marker key (z, 122) shows the reports are complete.
reportsOf() {
    before=$(wc -l <"$work/out")
    xdotool "$@" key z
    waitUntil "$patience" markerSeen || fail "the probe never reported the marker key after '$*'"
    tail -n +$((before + 1)) "$work/out" | sed '$d' | tr '\n' ' ' | sed 's/ $//'
}
markerSeen() {
    tail -n +$((before + 1)) "$work/out" | grep -q '^key 122$'
}

# True once the screen shows the probe's frame pixel for pixel.
showsFrame() {
    shot "$work/shot.ppm"
    picture "$work/shot.ppm" "$work/picture.png"
    diff=$(differingPixels "$work/picture.png" "$work/frame.ppm")
    [ "$diff" = 0 ]
}

# True once the arrow stands at picture pixel (100,84): black tip, white
# inside, the frame's dark red left of and above the tip.
arrowAt100x84() {
    arrow="$(pictureColour 100 84) $(pictureColour 101 86) $(pictureColour 99 84) $(pictureColour 100 83)"
    [ "$arrow" = "0,0,0 255,255,255 170,0,0 170,0,0" ]
}

startProbe

# The pointer was warped to the picture's centre: window pixel 2*320+1.
location=$(xdotool getmouselocation | cut -d' ' -f1,2)
[ "$location" = "x:641 y:513" ] || fail "warp to (320,240) put the pointer at $location"

# The picture, pixel for pixel, once the arrow is out of it.
xdotool mousemove 1279 1023
waitUntil "$patience" showsFrame || fail "shown picture differs from the frame in $diff pixels"
bars=$("$IM/convert" "$work/shot.ppm" -crop 1280x32+0+0 +repage \( "$work/shot.ppm" -crop 1280x32+0+992 +repage \) -append -format '%c' histogram:info:- | tr -s ' ' | sed 's/^ //')
case $bars in
    "81920: (0,0,0) #000000 black") ;;
    *) fail "letterbox bars are not plain black: $bars" ;;
esac

# The arrow is drawn onto the shown picture with its tip at the pointer:
# black outline, white inside, the frame beside it.
xdotool mousemove 201 201
waitUntil "$patience" arrowAt100x84 || fail "arrow at (100,84): tip, inside, left, above are $arrow"

# Window positions to picture positions. The bars lie beyond the picture.
while read -r wx wy expected; do
    got=$(reportsOf mousemove "$wx" "$wy" click 1 | grep -o 'pointer [-0-9]* [-0-9]* button 0 1' | head -n1)
    [ "$got" = "pointer $expected button 0 1" ] || fail "click at window ($wx,$wy): '$got', wanted '$expected'"
done <<'CASES'
0 32 0 0
1 33 0 0
2 34 1 1
1279 991 639 479
641 513 320 240
2 10 1 -11
1279 1023 639 495
CASES

got=$(reportsOf mousemove 100 100 click 3 click 2 | grep -o 'button [0-9] [01]' | tr '\n' ' ')
[ "$got" = "button 1 1 button 1 0 button 2 1 button 2 0 " ] || fail "right and middle buttons gave '$got'"

# Keys to key bytes; an extended key is 0 and its PC scan code. Characters
# outside Latin-1 are dropped; Alt+F4 stays with the room.
while IFS=: read -r keys expected; do
    got=$(reportsOf key $keys)
    [ "$got" = "$expected" ] || fail "keys '$keys' gave '$got', wanted '$expected'"
done <<'CASES'
a A 1 space:key 97 key 65 key 49 key 32
Return KP_Enter Escape BackSpace Tab:key 13 key 13 key 27 key 8 key 9
Up Down Left Right:key 0 key 72 key 0 key 80 key 0 key 75 key 0 key 77
Home End Prior Next Insert Delete:key 0 key 71 key 0 key 79 key 0 key 73 key 0 key 81 key 0 key 82 key 0 key 83
F1 F10:key 0 key 59 key 0 key 68
KP_Up KP_Delete KP_Home:key 0 key 72 key 0 key 83 key 0 key 71
ctrl+a ctrl+c ctrl+z:key 1 key 3 key 26
eacute Greek_alpha:key 233
alt+F4:key 0 key 62
CASES
xdotool search --onlyvisible --name '^Funhaven$' >/dev/null || fail "Alt+F4 closed the window"

# Hidden and shown again, the window gets its picture back by itself: the
# probe presents nothing after "f".
reportsOf mousemove 1279 1023 >/dev/null  # the arrow leaves the picture first
reportsOf key f >/dev/null
xdotool windowunmap --sync "$window"
xdotool windowmap --sync "$window"
waitUntil "$patience" showsFrame || fail "after being shown again the picture differs from the frame in $diff pixels"

# A close request from the window manager is refused; the stop signals
# each end in one quit, after which the probe closes the screen and can
# still write to standard output.
"$closeWindow" "$window" || fail "could not ask the window to close"
sleep 0.5
kill -0 "$probePid" 2>/dev/null || fail "a close request ended the probe"
! grep -q '^quit$' "$work/out" || fail "a close request brought a quit"
for how in INT TERM HUP; do
    kill -s "$how" "$probePid"
    waitExit "$probePid"
    [ "$status" = 0 ] || fail "closing by $how: status $status"
    [ "$(grep -c '^quit$' "$work/out")" = 1 ] || fail "closing by $how: $(grep -c '^quit$' "$work/out") quits"
    [ "$(tail -n1 "$work/out")" = closed ] || fail "closing by $how: nothing written after the screen closed"
    [ "$how" = HUP ] || startProbe
done
echo PASS
