#!/bin/sh
# The door home in the installed session: shown over a program from the
# shelf and never over the room; a click on it closes the program (a close
# request, then signals for one that does not listen) and the room comes
# back; a program that asks its own question first is left to close; both
# windows of a two-window program go, and the newer one has the focus; an
# entry the parent turned the door off for shows none. A program that
# answers the knock with a question waits for the child's answer, however
# long, and saves; one that then hangs, or holds the pointer, or has a menu
# open, is still ended or closed by one click; only the first button
# knocks; the parent's corner for an entry holds; a dialog up before the
# knock is no answer to it, nor is an older drawn prompt going away.
# Usage: door_home.sh BUILD_DIR DOOR_STANDIN DOOR_MENU
set -u
build=$1
standin=$(readlink -f "$2")
menu=$(readlink -f "$3")
. "$(dirname "$0")/../xvfb/session.sh"
. "$(dirname "$0")/session_lib.sh"
root=$work/root
installTree "$build" "$root"

shelf=$work/shelf
for id in XCALC IGNORE TWO ASK NODOOR QUESTION DRAW HANG GRAB MENU CORNER BUSY PROMPT; do mkdir -p "$shelf/APPS/$id"; done
printf '#funhaven-exec 1\nxcalc\n' >"$shelf/APPS/XCALC/XCALC.RUN"
printf '#funhaven-exec 1\n%s\nignore\n%s\n' "$standin" "$work/ignore.txt" >"$shelf/APPS/IGNORE/IGNORE.RUN"
printf '#!/bin/sh\nxcalc &\nsleep 1\nxclock &\nwait\n' >"$shelf/APPS/TWO/TWO.SH"
chmod +x "$shelf/APPS/TWO/TWO.SH"
printf '#funhaven-exec 1\n%s\nask\n%s\n' "$standin" "$work/ask.txt" >"$shelf/APPS/ASK/ASK.RUN"
printf '#funhaven-exec 1\nxcalc\n' >"$shelf/APPS/NODOOR/NODOOR.RUN"
: >"$shelf/APPS/NODOOR/NODOOR.NODOOR"
for mode in question draw hang grab busy prompt; do
    id=$(echo "$mode" | tr a-z A-Z)
    printf '#funhaven-exec 1\n%s\n%s\n%s\n' "$standin" "$mode" "$work/$mode.txt" >"$shelf/APPS/$id/$id.RUN"
done
printf '#funhaven-exec 1\n%s\n%s\n' "$menu" "$work/menu.txt" >"$shelf/APPS/MENU/MENU.RUN"
printf '#funhaven-exec 1\nxcalc\n' >"$shelf/APPS/CORNER/CORNER.RUN"
echo bottom-left >"$shelf/APPS/CORNER/CORNER.CORNER"
{
    echo "APPS/XCALC XCALC.RUN * Calculator X.ICO"
    echo "APPS/IGNORE IGNORE.RUN * Ignores X.ICO"
    echo "APPS/TWO TWO.SH * Two X.ICO"
    echo "APPS/ASK ASK.RUN * Asks X.ICO"
    echo "APPS/NODOOR NODOOR.RUN * No_door X.ICO"
    echo "APPS/QUESTION QUESTION.RUN * Question X.ICO"
    echo "APPS/DRAW DRAW.RUN * Drawn_question X.ICO"
    echo "APPS/HANG HANG.RUN * Hangs X.ICO"
    echo "APPS/GRAB GRAB.RUN * Grabs X.ICO"
    echo "APPS/MENU MENU.RUN * Menu X.ICO"
    echo "APPS/CORNER CORNER.RUN * Corner X.ICO"
    echo "APPS/BUSY BUSY.RUN * Busy X.ICO"
    echo "APPS/PROMPT PROMPT.RUN * Prompt X.ICO"
} >"$shelf/QF_HAVEN.DAT"

doorWindow() { xdotool search --onlyvisible --name '^Funhaven door$' 2>/dev/null | head -n1; }
doorShown() { [ -n "$(doorWindow)" ]; }
noDoor() { [ -z "$(doorWindow)" ] || fail "the door is shown over the room ($1)"; }
# The door is a 48x48 corner (the top-right one unless given), above every
# other window.
checkDoor() {
    door=$(doorWindow)
    [ "$(windowGeometry "$door")" = "${2:-1232 0} 48 48" ] || fail "the door is at $(windowGeometry "$door") ($1)"
    top=$(xwininfo -root -children | awk '$1 ~ /^0x/ { print $1; exit }')
    [ "$(printf '%d' "$top")" = "$(printf '%d' "$door")" ] || fail "a window lies above the door ($1)"
}
# knock [X Y [BUTTON]]: a click on the door (the top-right one unless given).
knock() {
    knockedAt=$(date +%s)
    xdotool mousemove "${1:-1256}" "${2:-24}" click "${3:-1}"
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

# A question, as a dialog window (the program takes pings all along) or
# drawn into the program's own window, answered 12 s after the knock: the
# door waits for the answer and the work is saved. A second knock while the
# dialog is up brings it to the front.
for run in "5 question" "6 draw"; do
    set -- $run
    startProgram "$1" "the program that asks ($2)"
    main=$(waitWindow DoorStandin) || fail "the $2 stand-in showed no window"
    knock
    if [ "$2" = question ]; then
        question=$(waitUntil "$patience" visibleWindow '^Save\?$' && echo "$foundWindow") || fail "no question shown"
        xdotool windowfocus "$main"
        knock
        waitUntil 10 hasFocus "$question" || fail "a second knock did not bring the question to the front"
    fi
    waitRoom "after the question was answered ($2)"
    [ "$(cat "$work/$2.txt")" = "asked
saved
closed" ] || fail "the program that asks ($2) was not left to save: $(cat "$work/$2.txt")"
done

# A program that asks and then hangs (it answers no ping) is ended.
startProgram 7 "the program that hangs"
waitWindow DoorStandin >/dev/null || fail "the hanging stand-in showed no window"
knock
roomBackWithin 20 "after the knock on the hanging program's door"
grep -qx terminated "$work/hang.txt" || fail "the hanging program was not ended by SIGTERM: $(cat "$work/hang.txt")"

# A program that holds the pointer and ignores close requests hears the
# knock anyway, and is ended.
startProgram 8 "the program that grabs the pointer"
waitUntil "$patience" grep -qx grabbed "$work/grab.txt" || fail "the stand-in did not grab the pointer"
knock
roomBackWithin 10 "after the knock on the grabbing program's door"
grep -qx terminated "$work/grab.txt" || fail "the grabbing program was not ended: $(cat "$work/grab.txt")"

# An open GTK menu holds the pointer too: one click on the door closes the
# program.
if /usr/bin/python3 -c 'import gi; gi.require_version("Gtk", "3.0"); from gi.repository import Gtk' 2>/dev/null; then
    startProgram 9 "the program with a menu"
    set -- $(windowGeometry "$(waitWindow DoorMenu)")
    xdotool mousemove $(($1 + 20)) $(($2 + 12)) click 1
    waitUntil "$patience" grep -qx "menu open" "$work/menu.txt" || fail "the menu did not open"
    knock
    roomBackWithin 6 "after one click on the door over an open menu"
    grep -qx closed "$work/menu.txt" || fail "the program with the menu was not asked to close"
else
    echo "an open GTK menu: not tried (python3-gi with GTK 3 is not installed)"
fi

# The parent's corner for this entry; the wheel and the other buttons on
# the door do nothing, the first button knocks.
startProgram 10 "the calculator in the bottom-left corner"
calc=$(waitWindow XCalc) || fail "the calculator showed no window"
checkDoor "in the parent's corner" "0 976"
for button in 4 5 3 2; do knock 24 1000 "$button"; done
sleep 7
classShown XCalc || fail "the wheel or another button on the door closed the program"
knock 24 1000
roomBackWithin 6 "after the knock on the bottom-left door"

# A program busy with a dialog of its own from before the knock, which
# only draws once more on the close request, has not answered it: the
# dialog comes to the front and the program is ended after the grace.
startProgram 11 "the program with a dialog up"
busyDialog=$(waitUntil "$patience" visibleWindow '^Working$' && echo "$foundWindow") || fail "no dialog shown"
busyMain=$(waitUntil "$patience" visibleWindow '^busy$' && echo "$foundWindow") || fail "no main window shown"
xdotool windowfocus "$busyMain"
waitUntil 10 hasFocus "$busyMain" || fail "the program's own window never got the focus"
knock
waitUntil 10 hasFocus "$busyDialog" || fail "the knock did not bring the program's dialog to the front"
roomBackWithin 12 "after the knock on the program with a dialog up"
grep -qx terminated "$work/busy.txt" || fail "the program with a dialog up was not ended: $(cat "$work/busy.txt")"

# A prompt the program drew before the knock goes away on the close
# request, which looks like a question drawn: the next knock is heard
# (asks again), and this program then ends.
startProgram 12 "the program with a prompt drawn"
waitUntil "$patience" grep -qx prompt "$work/prompt.txt" || fail "the program drew no prompt"
knock
waitUntil "$patience" grep -qx dismissed "$work/prompt.txt" || fail "the prompt was not asked away"
# Past the second a drawing must hold still to count as a question.
sleep 2
for _ in 1 2 3; do
    knock
    waitUntil 4 grep -qx closed "$work/prompt.txt" && break
done
roomBackWithin 20 "after the knocks on the program with a prompt"
grep -qx closed "$work/prompt.txt" && ! grep -qx terminated "$work/prompt.txt" ||
    fail "the knock after the prompt went was not heard: $(tr '\n' ' ' <"$work/prompt.txt")"
echo PASS
