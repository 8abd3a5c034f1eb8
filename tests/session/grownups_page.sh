#!/bin/sh
# The installed session on an empty shelf shows the grown-ups' page: keys a
# child presses at random and clicks leave it open, and its log-out button
# held for two seconds ends the session. Usage: grownups_page.sh BUILD_DIR
set -u
build=$1
. "$(dirname "$0")/../xvfb/session.sh"
. "$(dirname "$0")/session_lib.sh"
root=$work/root
installTree "$build" "$root"
shelf=$work/shelf
mkdir -p "$shelf"
startX
loginSession "$root"
waitRoom "at the start"
waitLog "has no list: showing the grown-ups' page"
room=$(roomWindow)
# The page fills the screen at the largest whole scale, centred.
set -- $(windowGeometry "$room")
scale=$(($3 / 640 < $4 / 480 ? $3 / 640 : $4 / 480))
[ "$scale" -ge 1 ] || scale=1
left=$(($1 + ($3 - 640 * scale) / 2))
top=$(($2 + ($4 - 480 * scale) / 2))
at() { echo $((left + $1 * scale)) $((top + $2 * scale)); }

xdotool mousemove $(at 320 200)
xdotool type y
xdotool key Return Escape space n q ctrl+c alt+F4 F1
xdotool type "yes please"
xdotool click 1
xdotool mousemove $(at 320 392) click 1 click 3
sleep 1
kill -0 "$sessionPid" 2>/dev/null || fail "a key or a click ended the session"
[ "$(roomWindow)" = "$room" ] || fail "the page was started again: a key or a click ended it"
import -window root "$work/page.png" 2>/dev/null

xdotool mousemove $(at 320 392) mousedown 1
sleep 3
xdotool mouseup 1
waitExit "$sessionPid"
[ "$status" = 0 ] || fail "the session ended with status $status"
logSays "the session was logged out from the grown-ups' page" || fail "the log does not say how the session ended"

# A child whose shelf no grown-up has made: the page names that as the
# cause, not the account's own folder the session falls back to.
mkdir -p "$work/shelves"
: >"$log"
shelf=
FUNHAVEN_SHELVES=$work/shelves loginSession "$root"
waitLog "the child's shelf $work/shelves/$(id -un) does not exist"
pgrep -f -- "--grown-ups $(id -un) There is no shelf for this account: $work/shelves/$(id -un) does not exist" >/dev/null ||
    fail "the page gives another reason: $(ps -o args= -C funroom)"
echo PASS
