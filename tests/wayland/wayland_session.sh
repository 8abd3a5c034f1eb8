#!/bin/sh
# The installed Wayland session under a headless sway, as a child's account
# logs in: the room fills the output at two sizes, pixel for pixel the
# headless render; a program from the shelf (an X one, through Xwayland)
# runs on the whole output, behind the session's wall; no key combination of a desktop takes the
# child anywhere, in the room or in the program; the grown-ups' entry
# ends the session and the compositor with it. Over each program the door
# home stands in the output's top-right corner; a click on it closes the
# program (a close request, then signals for one that does not listen) and
# the room comes back, without the door; a door set to another corner
# stands there. Only the first button knocks, also while the program
# holds the pointer. A program that asks after the close request (a window
# of its own, or a question drawn into its window) waits for the child's
# answer however long it takes and saves; a second knock brings its
# question to the front; one that asks and then hangs is ended, and so is
# one busy with a dialog from before the knock; a knock after an older
# drawn prompt went away on the request is heard.
# Usage: wayland_session.sh BUILD_DIR FUNROOM_RUN WAYLAND_POINTER DOOR_STANDIN DOOR_PICTURE_PPM
set -u
build=$1
runner=$2
pointerTool=$3
standin=$4
doorPicture=$5
. "$(dirname "$0")/../xvfb/session.sh"
. "$(dirname "$0")/wayland_lib.sh"
command -v xcalc >/dev/null || { echo "needs xcalc (Debian: x11-apps): skipped"; exit 77; }
root=$work/root
installTree "$build" "$root"

shelf=$work/shelf
mkdir -p "$shelf/APPS/CALC" "$shelf/APPS/DEAF"
printf '#funhaven-exec 1\nxcalc\n' >"$shelf/APPS/CALC/CALC.RUN"
# Deaf to keys and to close requests, and it holds the pointer.
cp "$standin" "$shelf/APPS/DEAF/standin"
record=$kidHome/standin.record
printf '#funhaven-exec 1\n%s\ngrab\n%s\n' "$shelf/APPS/DEAF/standin" "$record" >"$shelf/APPS/DEAF/DEAF.RUN"
# Its door in another corner, as the parent may set it.
echo bottom-left >"$shelf/APPS/DEAF/DEAF.CORNER"
# Programs that ask: in a window (answering pings), drawn, one that hangs;
# one busy with a dialog from before the knock, one with a prompt drawn
# before it.
askers="question draw hang busy prompt"
for mode in $askers; do
    printf '#funhaven-exec 1\n%s\n%s\n%s\n' "$shelf/APPS/DEAF/standin" "$mode" "$kidHome/$mode.record" \
        >"$shelf/APPS/DEAF/$mode.RUN"
done
# The grown-ups' password "ok", stored with bit 7 of every byte set.
{
    echo "APPS/CALC CALC.RUN * Calculator X.ICO"
    echo "APPS/DEAF DEAF.RUN * Deaf X.ICO"
    for mode in $askers; do echo "APPS/DEAF $mode.RUN * Asks X.ICO"; done
    printf 'SHELL COMMAND.COM \357\353 Grown-ups X.ICO\n'
} >"$shelf/QF_HAVEN.DAT"
grownUps=7
# As this account the shelf is the account's own: named, so it is not refused.
if [ "$(id -u)" = 0 ]; then loginWayland "$root"; else loginWayland "$root" --shelf "$shelf"; fi
waitRoomView "at the start"
case $foundView in *" xdg_shell "*) ;; *) fail "the room is no Wayland client: $foundView" ;; esac
# Behind the session's wall (funhaven-wall's Landlock needs no_new_privs).
grep -q '^NoNewPrivs:[[:space:]]*1' "/proc/$(echo "$foundView" | cut -d' ' -f1)/status" ||
    fail "the room runs outside the session's wall"
# The session's own bus, beside the compositor's socket in the programs'
# runtime folder.
roomPid=$(echo "$foundView" | cut -d' ' -f1)
bus=$(tr '\0' '\n' <"/proc/$roomPid/environ" | sed -n 's/^DBUS_SESSION_BUS_ADDRESS=unix:path=//p')
programsRun=$(tr '\0' '\n' <"/proc/$roomPid/environ" | sed -n 's/^XDG_RUNTIME_DIR=//p')
[ -n "$bus" ] && [ -S "$bus" ] || fail "the programs have no session bus of the session's own: '$bus'"
[ -S "$programsRun/$waylandName" ] || fail "the programs' runtime folder has no compositor socket"
# The compositor's control socket is open to every program of the session:
# what it starts is behind the wall too. The shell may run, a program off
# the list may not.
printf '#!/bin/sh\n: >"%s/escaped"\n' "$kidHome" >"$work/escape"
chmod 755 "$work/escape"
asKid swaymsg exec ": >$kidHome/ran" >/dev/null || fail "swaymsg exec was refused"
asKid swaymsg exec "$work/escape" >/dev/null
ranByCompositor() { [ -e "$kidHome/ran" ]; }
waitUntil "$patience" ranByCompositor || fail "the compositor's exec never ran"
sleep 1
[ ! -e "$kidHome/escaped" ] || fail "the compositor started a program off the wall's list"

# The door: the 48x48 corner of the output ($doorX, $doorY: top-right
# unless set) shows its picture.
doorShown() {
    asKid grim -g "${doorX:-$((outputWidth - 48))},${doorY:-0} 48x48" -t ppm - >"$work/corner.ppm" 2>/dev/null &&
        doorDiff=$(differingPixels "$work/corner.ppm" "$work/door.ppm") && [ "$doorDiff" = 0 ]
}
doorGone() { ! doorShown; }
knock() {
    knockedAt=$(date +%s)
    clickAt $((${doorX:-$((outputWidth - 48))} + 24)) $((${doorY:-0} + 24))
}
said() { grep -qx "$2" "$1" 2>/dev/null; }
focusedTitle() {
    asKid swaymsg -r -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("focused"):
        print(node.get("name"))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

# Two sizes of output, each filled: the picture at its whole-number scale
# in the middle, equal to the headless render.
echo "limit 1" >"$work/room.scenario"
for size in "1280 1024" "1920 1080"; do
    set -- $size
    outputSize "$1" "$2"
    waitUntil "$patience" viewOf funroom || fail "the room went at $1x$2"
    # The pointer in the bar below the picture: the arrow on its last row.
    # (moved twice: the first move after a resize may only enter the window)
    for x in $(($1 / 2)) $(($1 / 2 + 40)); do pointerTo "$x" $(($2 - 1)); done
    pointerMask="0,479 639,479"
    waitForRender "$work/room.scenario" "$shelf"
    fills() { viewOf funroom && [ "$(echo "$foundView" | cut -d' ' -f4-8)" = "1 0 0 $1 $2" ]; }
    waitUntil "$patience" fills "$1" "$2" || fail "the room does not fill $1x$2: $foundView"
done
cp "$work/shot.ppm" "$work/room-1920.ppm"
room=$foundView

# Keys a desktop or a compositor would act on: none takes the room away.
desktopKeys="alt F4;alt Tab;Super_L;logo e;logo Return;logo d;logo shift q;logo shift e;logo shift c;logo f;ctrl alt BackSpace;ctrl alt Delete;ctrl alt F1;ctrl alt Right;alt space;alt F2;ctrl alt F2"
heldBy() {
    oldIfs=$IFS
    IFS=';'
    for combo in $desktopKeys; do
        IFS=$oldIfs
        keys "$combo"
        sleep 0.2
        views >"$work/views"
        [ "$(wc -l <"$work/views")" = 1 ] && grep -q "^$2 .* $1 1 0 0 $outputWidth $outputHeight focused$" "$work/views" ||
            fail "after $combo (room $2), the windows are: $(tr '\n' ';' <"$work/views")"
        kill -0 "$sessionPid" 2>/dev/null || fail "after $combo, the session ended"
    done
    IFS=$oldIfs
}
heldBy funroom "$(echo "$room" | cut -d' ' -f1)"

# A program from the shelf: an X program, on the whole output, the room gone.
clickSlot 0
calc=$(waitView XCalc) || fail "the calculator did not start: $(views | tr '\n' ';')"
waitNoRoomView "under the calculator"
calcFills() { viewOf XCalc && [ "$(echo "$foundView" | cut -d' ' -f4-9)" = "1 0 0 $outputWidth $outputHeight focused" ]; }
waitUntil "$patience" calcFills || fail "the calculator does not fill the output: $foundView"
asKid grim - >"$work/calculator.png"
"$doorPicture" >"$work/door.ppm"
waitUntil "$patience" doorShown || fail "no door over the calculator ($doorDiff pixels differ)"
knock
waitRoomView "after the door was knocked on over the calculator"
took=$(($(date +%s) - knockedAt))
[ "$took" -lt 5 ] || fail "the calculator went $took s after the knock: its close request did not reach it"
waitUntil "$patience" doorGone || fail "the door stayed over the room"

# Nor in a program (one that does nothing with keys).
clickSlot 1
deaf=$(waitView DoorStandin) || fail "the program did not start: $(views | tr '\n' ';')"
heldBy DoorStandin "$(echo "$deaf" | cut -d' ' -f1)"
doorX=0 doorY=$((outputHeight - 48))
waitUntil "$patience" doorShown || fail "no door in the bottom-left corner over the program ($doorDiff pixels differ)"
waitUntil "$patience" said "$record" grabbed || fail "the program never held the pointer"
# The wheel and the other buttons on the door ask nothing.
pointerTo 24 $((doorY + 24))
for press in "wheel up" "wheel down" "press right" "release right" "press middle" "release middle"; do
    pointer "$press"
done
sleep 2
! said "$record" asked || fail "the wheel or another button on the door asked the program to close"
knock
waitRoomView "after the door was knocked on over a program deaf to it"
took=$(($(date +%s) - knockedAt))
[ "$took" -ge 5 ] || fail "the deaf program was ended $took s after the knock, before its 5 s"
said "$record" asked || fail "the knock on the door never reached the program holding the pointer"
grep -q terminated "$record" || fail "the deaf program was not ended by SIGTERM: $(cat "$record" 2>/dev/null)"

# The programs that ask, with the door top-right again: a question
# answered 12 s after the knock is waited for and the program saves; a
# second knock meanwhile brings the question to the front.
unset doorX doorY
slot=2
for mode in $askers; do
    clickSlot $slot
    slot=$((slot + 1))
    modeRecord=$kidHome/$mode.record
    waitUntil "$patience" viewOf DoorStandin || fail "the $mode program did not start: $(views | tr '\n' ';')"
    waitNoRoomView "under the $mode program"
    waitUntil "$patience" doorShown || fail "no door over the $mode program ($doorDiff pixels differ)"
    [ "$mode" != prompt ] || waitUntil "$patience" said "$modeRecord" prompt || fail "the program drew no prompt"
    knock
    waitUntil "$patience" said "$modeRecord" asked || fail "the $mode program got no close request"
    if [ "$mode" = prompt ]; then
        # Its prompt went on the request, which looks like a question
        # drawn; past the second that takes, a knock is heard again.
        waitUntil "$patience" said "$modeRecord" dismissed || fail "the prompt was not asked away"
        sleep 2
        for _ in 1 2 3; do
            knock
            waitUntil 4 said "$modeRecord" closed && break
        done
    fi
    if [ "$mode" = question ]; then
        questionUp() { [ "$(views | grep -c DoorStandin)" = 2 ]; }
        waitUntil "$patience" questionUp || fail "the question window never showed: $(views | tr '\n' ';')"
        # The child goes back to the program's own window, then knocks.
        asKid swaymsg '[title="^question$"] focus' >/dev/null
        mainFocused() { [ "$(focusedTitle)" = question ]; }
        waitUntil "$patience" mainFocused || fail "the program's own window never got the focus: $(focusedTitle)"
        knock
        questionFocused() { [ "$(focusedTitle)" = "Save?" ]; }
        waitUntil 10 questionFocused || fail "a second knock did not bring the question to the front: $(focusedTitle)"
    fi
    waitRoomView "after the $mode program was asked to close"
    took=$(($(date +%s) - knockedAt))
    if [ "$mode" = hang ] || [ "$mode" = busy ]; then
        said "$modeRecord" terminated || fail "the $mode program was not ended: $(tr '\n' ' ' <"$modeRecord")"
        [ "$took" -lt 20 ] || fail "the $mode program was ended only $took s after the knock"
    elif [ "$mode" = prompt ]; then
        said "$modeRecord" closed && ! said "$modeRecord" terminated ||
            fail "the knock after the prompt went was not heard: $(tr '\n' ' ' <"$modeRecord")"
    else
        [ "$(tr '\n' ' ' <"$modeRecord")" = "asked saved closed " ] && [ "$took" -ge 10 ] ||
            fail "the $mode program did not wait for its answer ($took s): $(tr '\n' ' ' <"$modeRecord")"
    fi
done

# The grown-ups' entry with its password ends the session and the
# compositor. Keys typed before a busy room has opened its password box are
# thrown away, so a refused try is repeated.
for _ in 1 2 3; do
    clickSlot $grownUps
    sleep 1
    keys o
    keys k
    keys Return
    waitUntil 3 allGone "$sessionPid" && break
done
waitExit "$sessionPid"
[ "$status" = 0 ] || fail "the session ended with status $status"
grep -q "the session ended through the grown-ups' entry" "$log" || fail "the log does not say how the session ended"
compositorGone() { ! pgrep -u "$kid" -x sway >/dev/null; }
waitUntil 10 compositorGone || fail "the compositor outlived the session"
ls "$kidRun" | grep -q '^funhaven-wayland-' && fail "the session left its folder behind"
# The programs' runtime folder with the bus goes too, once the bus has ended.
busFolderGone() { ! ls "$kidRun" | grep -q '^funhaven-session-'; }
waitUntil 10 busFolderGone || fail "the session left its bus folder behind: $(ls "$kidRun")"
echo PASS
