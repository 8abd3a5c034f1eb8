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

"$funhaven" --shelf "$shelf" >"$work/funhaven.log" 2>&1 &
funhavenPid=$!
pids="$funhavenPid $pids"
findWindow >/dev/null || fail "funhaven showed no room"
waitForRender "$work/empty.scenario" "$shelf"

clickPicture 64 150
timeout 60 xdotool search --sync --onlyvisible --name 'Tux Paint' >"$work/tuxpaint.window" 2>/dev/null ||
    fail "a click on Tux Paint's icon started no Tux Paint window ($(tail -n 3 "$work/funhaven.log"))"
tuxpaintPid=$(xdotool getwindowpid "$(head -n1 "$work/tuxpaint.window")")
[ -n "$tuxpaintPid" ] || fail "no process for the Tux Paint window"
kill "$tuxpaintPid"
findWindow >/dev/null || fail "the room did not come back after Tux Paint ended"
waitForRender "$work/empty.scenario" "$shelf"
kill "$funhavenPid"
waitExit "$funhavenPid"
echo "Tux Paint on the shelf: shown, started, and the room came back"
