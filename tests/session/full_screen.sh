#!/bin/sh
# Programs on the whole screen in the installed session: Tux Paint as a
# parent adds it with qfsetup covers the screen (its own switch), its door
# stands in the corner it leaves free, and a knock there with a drawing
# made asks Tux Paint's own questions, which the child answers after the
# grace: the drawing is saved and the room comes back; a window of one
# fixed size sits in the middle on the room's wallpaper, not on black; a
# GTK 4 window, which undoes the window manager's maximize, still covers
# the screen, without the title bar it draws itself.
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
gtk4=$(readlink -f "$(dirname "$0")/gtk4_window.py")
withGtk4=false
if /usr/bin/python3 -c 'import gi; gi.require_version("Gtk", "4.0"); from gi.repository import Gtk' 2>/dev/null; then
    withGtk4=true
    qfsetup add --command "$gtk4" --title Gtk4 || fail "qfsetup add: $(cat "$work/qfsetup.log")"
fi

startX
loginSession "$root"
waitRoom "at the start"

clickSlot 0
waitNoRoom "Tux Paint"
tuxpaint=$(waitWindow TuxPaint) || fail "Tux Paint showed no window"
covers() { [ "$(windowGeometry "$tuxpaint")" = "0 0 1280 1024" ]; }
waitUntil "$patience" covers || fail "Tux Paint does not cover the screen: $(windowGeometry "$tuxpaint")"
shot "$work/tuxpaint.png"
door=$(xdotool search --onlyvisible --name '^Funhaven door$' | head -n1)
[ "$(windowGeometry "$door")" = "1232 976 48 48" ] ||
    fail "the door over Tux Paint is at $(windowGeometry "$door"), not in the bottom-right corner"
# A stroke, again until Tux Paint has drawn it (it may still be starting).
stroke() {
    xdotool mousemove 500 400 sleep 0.2 mousedown 1 sleep 0.2 mousemove 550 420 sleep 0.1 mousemove 600 450 \
        sleep 0.1 mousemove 700 500 sleep 0.2 mouseup 1
    shot "$work/drawn.png"
    [ "$("$IM/convert" "$work/drawn.png" -crop 5x5+598+448 -format '%[fx:mean<0.9]' info:)" = 1 ]
}
waitUntil "$patience" stroke || fail "Tux Paint drew no stroke"
# The first line of Tux Paint's question box, which says which question it is.
questionLine() {
    shot "$work/question.png"
    "$IM/convert" "$work/question.png" -crop 440x24+416+360 +repage "$1"
}
questionChanged() { questionLine "$work/line-now.png" && [ "$(differingPixels "$work/line.png" "$work/line-now.png")" -gt 50 ]; }
questionLine "$work/line.png"
xdotool mousemove 1256 1000 click 1
waitUntil "$patience" questionChanged || fail "Tux Paint did not ask whether to quit"
# The child thinks it over for longer than the grace.
sleep 8
classShown TuxPaint || fail "Tux Paint was ended while it asked whether to quit"
cp "$work/line-now.png" "$work/line.png"
# "Yes, I'm done", then "Yes, save it!" (the same place in both questions).
xdotool mousemove 444 456 click 1
waitUntil "$patience" questionChanged || fail "Tux Paint did not ask whether to save"
xdotool mousemove 444 456 click 1
waitRoom "after Tux Paint saved the drawing"
ls "$work/home/.tuxpaint/saved/"*.png >/dev/null 2>&1 || fail "Tux Paint's drawing was not saved"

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

if $withGtk4; then
    clickSlot 2
    gtk4Window=$(waitWindow Gtk4Window) || fail "the GTK 4 window did not show"
    # Its page's magenta from the top edge to the bottom one: no title bar.
    gtk4Covers() {
        [ "$(windowGeometry "$gtk4Window")" = "0 0 1280 1024" ] || return 1
        shot "$work/gtk4.png"
        for spot in 640x4 20x20 1200x1000; do
            [ "$("$IM/convert" "$work/gtk4.png" -crop "4x4+${spot%x*}+${spot#*x}" +repage -format '%[hex:u.p{0,0}]' info:)" = FF00FF ] ||
                return 1
        done
    }
    waitUntil "$patience" gtk4Covers ||
        fail "the GTK 4 window does not cover the screen with its page: $(windowGeometry "$gtk4Window"), $(xprop -id "$gtk4Window" _NET_WM_STATE)"
    xdotool mousemove 1256 24 click 1
    waitRoom "after the GTK 4 window"
else
    echo "a GTK 4 window: not tried (python3-gi with GTK 4 is not installed)"
fi
echo PASS
