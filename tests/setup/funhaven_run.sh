#!/bin/sh
# A parent's whole run: qfsetup puts Tux Paint on the shelf, funhaven shows
# its icon exactly as the headless room draws it, a click starts Tux Paint,
# and ending it brings the room back.
# Usage: funhaven_run.sh QFSETUP FUNHAVEN FUNROOM_RUN
# Exit status 77 (skipped) when funhaven is not built or tuxpaint is missing.
set -u
qfsetup=$1
funhaven=${2:-}
runner=$3
[ -n "$funhaven" ] && [ -x "$funhaven" ] || { echo "funhaven is not built: skipped"; exit 77; }
command -v tuxpaint >/dev/null 2>&1 || { echo "tuxpaint is not installed: skipped"; exit 77; }
. "$(dirname "$0")/../xvfb/session.sh"
startSession
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_STATE_HOME="$work/home/.state"
mkdir -p "$HOME"
shelf=$work/shelf
"$qfsetup" --shelf "$shelf" add tuxpaint >"$work/add.log" 2>&1 || fail "qfsetup add tuxpaint: $(cat "$work/add.log")"
"$qfsetup" --shelf "$shelf" add --way-out --password grownup >>"$work/add.log" 2>&1 || fail "qfsetup add --way-out"
: >"$work/empty.scenario"
mkdir -p "$work/render"
"$runner" "$work/empty.scenario" "$shelf" "$work/render" || fail "headless render failed"
# The shelves as the headless room draws them (the wall clock, which moves
# on while the test runs, is left out).
"$IM/convert" "$work/render/screen.png" -crop 340x170+40+125 +repage "$work/render-shelf.png"
waitForShelf() {
    diff="no screenshot"
    for _ in $(seq 50); do
        # Off the shelves, again each time: a room just started puts the
        # pointer in the middle of the screen.
        xdotool mousemove 1200 1023
        shot "$work/shot.png"
        picture "$work/shot.png" "$work/picture.png"
        "$IM/convert" "$work/picture.png" -crop 340x170+40+125 +repage "$work/shelf.png"
        diff=$(differingPixels "$work/shelf.png" "$work/render-shelf.png")
        [ "$diff" = 0 ] && return 0
        sleep 0.1
    done
    fail "$1: the shelf never matched the headless render ($diff pixels differ)"
}

"$funhaven" --shelf "$shelf" >"$work/funhaven.log" 2>&1 &
funhavenPid=$!
pids="$funhavenPid $pids"
findWindow >/dev/null || fail "funhaven showed no room"
waitForShelf "at the start"

clickPicture 64 150
# Searched again and again: a search fails outright when a window (the room's,
# closing) goes away under it, and Tux Paint may replace a window it has just
# made, so a window counts only once its process is known.
tuxpaintPid=
for _ in $(seq 600); do
    for window in $(xdotool search --class '^TuxPaint' 2>"$work/xdotool.log"); do
        tuxpaintPid=$(xdotool getwindowpid "$window" 2>>"$work/xdotool.log") && [ -n "$tuxpaintPid" ] && break 2
    done
    sleep 0.1
done
[ -n "$tuxpaintPid" ] ||
    fail "a click on Tux Paint's icon started no Tux Paint window with a process ($(tail -n 3 "$work/funhaven.log"))"
# Tux Paint asks before it quits on a signal; a program the child ends in
# any way must bring the room back, so it is killed outright if it lingers.
kill "$tuxpaintPid"
timeout 5 sh -c "while kill -0 $tuxpaintPid 2>/dev/null; do sleep 0.1; done" || kill -KILL "$tuxpaintPid"
findWindow >/dev/null || fail "the room did not come back after Tux Paint ended"
waitForShelf "after Tux Paint"
kill "$funhavenPid"
waitExit "$funhavenPid"
echo "Tux Paint on the shelf: shown, started, and the room came back"
