#!/bin/sh
# The door home in the installed session: shown over a program from the
# shelf and never over the room; a click on it closes the program (a close
# request, then signals for one that does not listen) and the room comes
# back; a program that asks its own question first is left to close; both
# windows of a two-window program go, and the newer one has the focus; an
# entry the parent turned the door off for shows none.
# Usage: door_home.sh BUILD_DIR DOOR_STANDIN
set -u
build=$1
standin=$(readlink -f "$2")
. "$(dirname "$0")/../xvfb/session.sh"
. "$(dirname "$0")/session_lib.sh"
root=$work/root
installTree "$build" "$root"

shelf=$work/shelf
for id in XCALC IGNORE TWO ASK NODOOR; do mkdir -p "$shelf/APPS/$id"; done
printf '#funhaven-exec 1\nxcalc\n' >"$shelf/APPS/XCALC/XCALC.RUN"
printf '#funhaven-exec 1\n%s\nignore\n%s\n' "$standin" "$work/ignore.txt" >"$shelf/APPS/IGNORE/IGNORE.RUN"
printf '#!/bin/sh\nxcalc &\nsleep 1\nxclock &\nwait\n' >"$shelf/APPS/TWO/TWO.SH"
chmod +x "$shelf/APPS/TWO/TWO.SH"
printf '#funhaven-exec 1\n%s\nask\n%s\n' "$standin" "$work/ask.txt" >"$shelf/APPS/ASK/ASK.RUN"
printf '#funhaven-exec 1\nxcalc\n' >"$shelf/APPS/NODOOR/NODOOR.RUN"
: >"$shelf/APPS/NODOOR/NODOOR.NODOOR"
{
    echo "APPS/XCALC XCALC.RUN * Calculator X.ICO"
    echo "APPS/IGNORE IGNORE.RUN * Ignores X.ICO"
    echo "APPS/TWO TWO.SH * Two X.ICO"
    echo "APPS/ASK ASK.RUN * Asks X.ICO"
    echo "APPS/NODOOR NODOOR.RUN * No_door X.ICO"
} >"$shelf/QF_HAVEN.DAT"

doorWindow() { xdotool search --onlyvisible --name '^Funhaven door$' 2>/dev/null | head -n1; }
doorShown() { [ -n "$(doorWindow)" ]; }
noDoor() { [ -z "$(doorWindow)" ] || fail "the door is shown over the room ($1)"; }
# The door is the top-right 48x48 corner, above every other window.
checkDoor() {
    door=$(doorWindow)
    [ "$(windowGeometry "$door")" = "1232 0 48 48" ] || fail "the door is at $(windowGeometry "$door") ($1)"
    top=$(xwininfo -root -children | awk '$1 ~ /^0x/ { print $1; exit }')
    [ "$(printf '%d' "$top")" = "$(printf '%d' "$door")" ] || fail "a window lies above the door ($1)"
}
knock() {
    knockedAt=$(date +%s)
    xdotool mousemove 1256 24 click 1
}
# The room back, and how long after the knock.
roomBackWithin() {
    waitRoom "$2"
    took=$(($(date +%s) - knockedAt))
    [ "$took" -le "$1" ] || fail "the room came back $took s after the knock ($2), not within $1 s"
    noDoor "$2"
}
startProgram() {
    clickSlot "$1"
    waitNoRoom "$2"
    waitUntil "$patience" doorShown || fail "no door over $2"
}

startX
loginSession "$root"
waitRoom "at the start"
noDoor "at the start"

# A calculator, whose only way out is its own key.
startProgram 0 "the calculator"
calc=$(waitWindow XCalc) || fail "the calculator showed no window"
checkDoor "over the calculator"
import -window root "$work/door.png" 2>/dev/null
[ "$(xdotool getwindowfocus)" != "$(doorWindow)" ] || fail "the door took the focus"
knock
roomBackWithin 6 "after the knock on the calculator's door"

# A program that ignores close requests is ended by a signal.
startProgram 1 "the program that ignores close requests"
waitWindow DoorStandin >/dev/null || fail "the stand-in showed no window"
knock
roomBackWithin 10 "after the knock on the stubborn program's door"
grep -qx asked "$work/ignore.txt" || fail "the stubborn program was not asked to close"
grep -qx terminated "$work/ignore.txt" || fail "the stubborn program was not ended by SIGTERM"

# Two windows from one wrapper: the newer one (the clock, above) has the
# focus; the knock closes both.
startProgram 2 "the two-window program"
waitWindow XCalc >/dev/null || fail "the wrapper's calculator showed no window"
clock=$(waitWindow XClock) || fail "the wrapper's clock showed no window"
waitUntil 10 sh -c "[ \"\$(xdotool getwindowfocus)\" = $clock ]" ||
    fail "the focus is on $(xdotool getwindowfocus), not on the newest window $clock"
knock
roomBackWithin 10 "after the knock on the two-window program's door"

# A program that asks before it closes is given the time to.
startProgram 3 "the program that asks first"
waitWindow DoorStandin >/dev/null || fail "the asking stand-in showed no window"
knock
roomBackWithin 6 "after the knock on the asking program's door"
[ "$(cat "$work/ask.txt")" = "asked
closed" ] || fail "the asking program was not left to close by itself: $(cat "$work/ask.txt")"

# The parent turned the door off for this entry.
clickSlot 4
waitNoRoom "the calculator without a door"
calc=$(waitWindow XCalc) || fail "the calculator without a door showed no window"
sleep 1
noDoor "over the entry whose door is off"
xkill -id "$calc" >/dev/null
waitRoom "after the calculator without a door"
echo PASS
