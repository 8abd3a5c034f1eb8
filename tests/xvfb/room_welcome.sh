#!/bin/sh
# The room without an application list, in a real window: the welcome text
# on screen as the headless run draws it; any key but "y" ends with status 0
# and the farewell text on the terminal; "y" shows the room and the prompt
# first. Usage: room_welcome.sh FUNROOM FUNROOM_RUN
set -u
funroom=$1
runner=$2
. "$(dirname "$0")/session.sh"
startSession
mkdir "$work/folder"
farewell=$(printf '\nThank you for using Quillabee'"'"'s Funhaven.\nx')
farewell=${farewell%x}

# Exit status 0 and nothing on standard output but the farewell text.
checkFarewell() {
    [ "$status" = 0 ] || fail "$1: status $status: $(tail -n 5 "$work/stderr")"
    out=$(cat "$work/stdout"; echo x)
    [ "${out%x}" = "$farewell" ] || fail "$1: standard output was '$(cat "$work/stdout")'"
}

startRoom "$funroom" "$work/folder"
echo "at 0.5 type n" >"$work/welcome.scenario"
waitForRender "$work/welcome.scenario" "$work/folder"
xdotool key n
waitExit "$roomPid"
checkFarewell "key n"

startRoom "$funroom" "$work/folder"
xdotool key y
printf "at 0.5 type y\nat 1 type n\n" >"$work/visit.scenario"
waitForRender "$work/visit.scenario" "$work/folder"
xdotool key Escape
waitExit "$roomPid"
checkFarewell "key y, then Esc"
echo PASS
