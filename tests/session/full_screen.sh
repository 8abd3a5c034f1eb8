#!/bin/sh
# Programs on the whole screen in the installed session: Tux Paint as a
# parent adds it with qfsetup covers the screen (its own switch), the door
# over it brings the room back; a window of one fixed size sits in the
# middle on the room's wallpaper, not on black.
# Usage: full_screen.sh BUILD_DIR DOOR_STANDIN
set -u
build=$1
standin=$(readlink -f "$2")
. "$(dirname "$0")/../xvfb/session.sh"
. "$(dirname "$0")/session_lib.sh"
command -v tuxpaint >/dev/null 2>&1 || { echo "tuxpaint is not installed" >&2; exit 77; }
root=$work/root
installTree "$build" "$root"
shelf=$work/shelf
qfsetup() { HOME=$work/home "$root/usr/local/bin/qfsetup" --shelf "$shelf" "$@" >>"$work/qfsetup.log" 2>&1; }
qfsetup add tuxpaint || fail "qfsetup add tuxpaint: $(cat "$work/qfsetup.log")"
qfsetup add --command "$standin fixed $work/fixed.txt" --title Small || fail "qfsetup add: $(cat "$work/qfsetup.log")"

startX
loginSession "$root"
waitRoom "at the start"

clickSlot 0
waitNoRoom "Tux Paint"
tuxpaint=$(waitWindow TuxPaint) || fail "Tux Paint showed no window"
covers() { [ "$(windowGeometry "$tuxpaint")" = "0 0 1280 1024" ]; }
waitUntil "$patience" covers || fail "Tux Paint does not cover the screen: $(windowGeometry "$tuxpaint")"
shot "$work/tuxpaint.png"
# Tux Paint asks its own question on a close request; the door ends it.
xdotool mousemove 1256 24 click 1
waitRoom "after the knock on Tux Paint's door"

clickSlot 1
small=$(waitWindow DoorStandin) || fail "the fixed-size window did not show"
centred() { [ "$(windowGeometry "$small")" = "490 412 300 200" ]; }
waitUntil "$patience" centred || fail "the fixed-size window is at $(windowGeometry "$small"), not in the middle"
shot "$work/small.png"
# Around it the wallpaper's light green and light grey, not black.
for spot in 100x100 1100x200 300x900 1200x1000; do
    colour=$("$IM/convert" "$work/small.png" -crop "8x8+${spot%x*}+${spot#*x}" +repage -format '%c' histogram:info: |
        sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p' | sort -u | tr '\n' ' ')
    [ "$colour" = "#55FF55 #AAAAAA " ] || [ "$colour" = "#AAAAAA #55FF55 " ] ||
        fail "the screen around the small window at $spot is $colour, not the wallpaper"
done
xdotool mousemove 1256 24 click 1
waitRoom "after the small window"
echo PASS
