#!/bin/sh
# The setup window on a copy of the demo shelf, on a 1024x600 screen: it
# fits, its room equals the headless render of that shelf pixel for pixel,
# and a parent at the keyboard removes the first two programs, adds Tux Paint
# to the next free slot (a second Add asks first, and Escape adds nothing),
# gives it a password and no door home, and saves; the list then is what `qfsetup list` shows.
# A second program is dragged from the list onto an occupied slot. The new
# entries say their names, heard once in the window; the names are switched
# off for the shelf.
# Usage: window_session.sh OPEN_WINDOW QFSETUP FUNROOM_RUN FIND_ROOM DEMO
set -u
openWindow=$1
qfsetup=$2
runner=$3
findRoom=$4
demo=$5
. "$(dirname "$0")/../xvfb/session.sh"
startX 1024x600
startWindowManager wait
shelf=$work/shelf
cp -r "$demo" "$shelf"
rm -rf "$shelf/art" "$shelf/tools" "$shelf"/*.md "$shelf"/*.sh "$shelf"/CMakeLists.txt
mkdir -p "$work/home" "$work/data" "$work/tmp"
# A home of its own: the window must not touch the real one.
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/home/.config"
export GSETTINGS_BACKEND=memory GTK_A11Y=none NO_AT_BRIDGE=1 TMPDIR="$work/tmp"
"$qfsetup" --shelf "$shelf" list >"$work/before.txt" || fail "qfsetup list failed on the demo shelf"

"$openWindow" "$shelf" >"$work/window.out" 2>"$work/window.err" &
windowPid=$!
pids="$pids $windowPid"
waitUntil "$patience" visibleWindow '^Funhaven setup$' ||
    fail "the setup window did not open: $(cat "$work/window.err")"
window=$foundWindow

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -le 1024 ] && [ "$HEIGHT" -le 600 ] ||
    fail "the window needs ${WIDTH}x$HEIGHT, more than 1024x600"

# The room as the headless backend draws this shelf, wall clock at 10:10.
mkdir "$work/render"
printf 'clock 10:10\nat 0 close\n' >"$work/scenario"
"$runner" "$work/scenario" "$shelf" "$work/render" || fail "headless render failed"
found=""
for _ in $(seq 50); do
    "$IM/import" -window root "$work/shot.png" 2>/dev/null &&
        found=$("$findRoom" "$work/shot.png" "$work/render/screen.png") && break
    sleep 0.2
done
case "$found" in
    *" "*" "[123]) echo "room found at $found" ;;
    *) fail "the window's room is not the headless render: $found" ;;
esac

# Slot 1 chosen with the arrow keys, emptied twice (Trains, then Cars). Add
# with nothing chosen in the list does nothing; Tux Paint goes to the next
# free slot, 39, by Enter in the search and Enter on its row.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
waitUntil "$patience" hasFocus "$window" || fail "the setup window never got the focus"
xdotool key --delay 80 Right Delete Delete
xdotool key --delay 80 ctrl+f alt+a
xdotool type --delay 40 'Tux Paint'
sleep 0.3
xdotool key --delay 150 Return Return
sleep 0.5
# Add again: the window asks, and Escape leaves the shelf as it is.
xdotool key --delay 80 alt+a
# The question: a second window of the same name.
twoWindows() { [ "$(xdotool search --onlyvisible --name '^Funhaven setup$' 2>/dev/null | wc -l)" -gt 1 ]; }
waitUntil "$patience" twoWindows || { shot "$work/fail.png"; fail "a second Add did not ask"; }
xdotool key --delay 80 Escape
sleep 0.3
# Its password, typed on its Slot page.
xdotool key --delay 80 alt+l alt+w
xdotool type --delay 40 'moon'
xdotool key --delay 80 Return
sleep 0.3
# Without the door home while it runs (Tux Paint wants its corner).
xdotool key --delay 80 alt+b
sleep 0.3
# Its name, heard (on a machine without sound: played to nowhere).
xdotool key --delay 80 alt+e
sleep 0.5
# Tux Paint Config. dragged from the list (its only row now, under the
# heading of the other programs) onto slot 2, where Rockets stands.
xdotool key --delay 80 ctrl+f ctrl+a
xdotool type --delay 40 'Tux Paint Config'
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
set -- $found
# Slot 2 in the window's room: its outline (drawn while a drop hovers
# over it) and the icon inside. A busy window may take seconds to start a
# drag and to see it over the slot, so each step waits for what it shows.
# placeShot X Y SCALE NAME: slot 2 in $work/NAME, its icon in icon-NAME.
placeShot() {
    shot "$work/window.png"
    "$IM/convert" "$work/window.png" -crop "$((38 * $3))x$((38 * $3))+$(($1 + 79 * $3))+$(($2 + 132 * $3))" +repage "$work/$4"
    "$IM/convert" "$work/$4" -crop "$((32 * $3))x$((32 * $3))+$((2 * $3))+$((2 * $3))" +repage "$work/icon-$4"
}
# placeChanged X Y SCALE BEFORE PREFIX: PREFIXnow.png differs from BEFORE.png.
placeChanged() {
    placeShot "$1" "$2" "$3" now.png
    [ "$(differingPixels "$work/$4.png" "$work/$5now.png")" != 0 ]
}
# Over slot 2 and a pixel back and forth, so that the window keeps
# hearing where the drag is.
hoverAndCheck() {
    nudge=$((1 - ${nudge:-0}))
    xdotool mousemove $(($1 + (81 + 16) * $3 + nudge)) $(($2 + (134 + 16) * $3))
    placeChanged "$@"
}
placeUnchanged() { ! placeChanged "$@"; }
# The list's rows, twice alike: a list still filtering may replace the row
# under a press, and the drag it started is gone.
listSettled() {
    shot "$work/window.png"
    "$IM/convert" "$work/window.png" -crop "300x200+$((X + 662))+$((Y + 137))" +repage "$work/list-now.png"
    [ -e "$work/list-last.png" ] && [ "$(differingPixels "$work/list-now.png" "$work/list-last.png")" = 0 ] && return 0
    mv "$work/list-now.png" "$work/list-last.png"
    return 1
}
# From the list's only program to slot 2; true once slot 2 shows the drag,
# with the button still down. A drag the window did not see is let go over
# the list, where a drop changes nothing.
dragOnce() {
    rm -f "$work/list-last.png"
    waitUntil "$patience" listSettled || fail "the program list never settled"
    xdotool mousemove $((X + 760)) $((Y + 192)) mousedown 1
    for step in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove $((X + 760 - step * 40)) $((Y + 192 + step * 6))
        sleep 0.05
    done
    waitUntil 10 hoverAndCheck "$@" before "" && return 0
    xdotool mousemove $((X + 760)) $((Y + 192)) mouseup 1
    waitUntil "$patience" placeUnchanged "$@" before "" || fail "slot 2 kept a drag that was let go"
    return 1
}
placeShot "$@" before.png
dragUntil=$(($(date +%s) + patience))
until dragOnce "$@"; do
    [ "$(date +%s)" -lt "$dragUntil" ] || fail "the drag never showed over slot 2"
    echo "the window did not see the drag; once more" >&2
done
xdotool mouseup 1
waitUntil "$patience" placeChanged "$@" icon-before icon- ||
    fail "the drop left slot 2's icon as it was"
# Names off for this shelf.
xdotool key --delay 80 alt+h alt+y
sleep 0.3
cmp -s "$demo/QF_HAVEN.DAT" "$shelf/QF_HAVEN.DAT" || fail "the list was written before Save"
[ -e "$shelf/SOUND.OFF" ] && fail "the sound switch was written before Save"
# Closing now asks first; Escape keeps the window and its changes.
xdotool key --delay 80 ctrl+w
sleep 0.5
kill -0 "$windowPid" 2>/dev/null || fail "the window closed with unsaved changes without asking"
xdotool key --delay 80 Escape
sleep 0.5
kill -0 "$windowPid" 2>/dev/null || fail "Escape in the question closed the window"
xdotool key --delay 80 ctrl+s
for _ in $(seq 50); do
    cmp -s "$demo/QF_HAVEN.DAT" "$shelf/QF_HAVEN.DAT" || break
    sleep 0.1
done
cmp -s "$demo/QF_HAVEN.DAT" "$shelf/QF_HAVEN.DAT" && fail "Save wrote nothing: $(cat "$work/window.err")"
# Nothing left unsaved, so closing asks nothing.
xdotool key --delay 80 ctrl+w
waitExit "$windowPid"
[ "$status" = 0 ] || fail "the window ended with status $status: $(cat "$work/window.err")"

"$qfsetup" --shelf "$shelf" list >"$work/after.txt" || fail "qfsetup list failed after saving"
# slot, title, password, runs; without the heading and the column widths.
entries() { awk 'NR > 1 { $1 = ""; print }' "$1"; }
entries "$work/before.txt" >"$work/before.entries"
{
    sed -n 3p "$work/before.entries"
    # Programs are written by their paths, Tux Paint with its full-screen switch.
    echo " Tux Paint Config. no $(command -v tuxpaint-config)"
    sed -n '4,$p' "$work/before.entries"
    echo " Tux Paint yes $(command -v tuxpaint) --fullscreen=native"
} >"$work/expected.entries"
entries "$work/after.txt" >"$work/after.entries"
diff "$work/expected.entries" "$work/after.entries" >"$work/entries.diff" ||
    fail "the shelf is not what the parent did: $(cat "$work/entries.diff")"
# Each new entry's spoken name beside its icon, a WAV of a second or so.
for line in 2 40; do
    icon=$(sed -n "${line}p" "$shelf/QF_HAVEN.DAT" | tr -d '\r' | awk '{print $5}')
    sound="$shelf/${icon%.*}.WAV"
    size=$(stat -c %s "$sound" 2>/dev/null || echo 0)
    [ "$size" -gt 10000 ] && [ "$(head -c 4 "$sound")" = RIFF ] ||
        fail "slot $line has no spoken name beside $icon ($size bytes)"
done
[ -e "$shelf/SOUND.OFF" ] || fail "the names were not switched off on Save"
doors=$("$qfsetup" --shelf "$shelf" door | tr '\n' '|')
[ "$doors" = "on|slot 40 (Tux Paint): off|" ] || fail "the door home is not off for Tux Paint alone: $doors"
left=$(ls "$work/tmp" | grep '^funhaven-name')
[ -z "$left" ] || fail "the window left the name it played behind: $left"
echo PASS
