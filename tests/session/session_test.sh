#!/bin/sh
# The installed session in a bare X server, as a display manager starts it:
# programs the child picks run, forks included, and the room comes back only
# when all of them have ended; failures are logged; the window manager keeps
# the child inside; a killed room is started again; the grown-ups' entry
# ends the session. Usage: session_test.sh BUILD_DIR
set -u
build=$1
. "$(dirname "$0")/../xvfb/session.sh"
. "$(dirname "$0")/session_lib.sh"
root=$work/root
installTree "$build" "$root"

shelf=$work/shelf
mkdir -p "$shelf/APPS/MSG" "$shelf/APPS/CALC" "$shelf/APPS/FAIL"
# Opens a window and ends by itself a moment later.
printf '#funhaven-exec 1\nxmessage\n-timeout\n3\nA short program\n' >"$shelf/APPS/MSG/MSG.RUN"
# Hands its window over to a process of its own and ends at once.
printf '#!/bin/sh\nxcalc &\nexit 0\n' >"$shelf/APPS/CALC/CALC.SH"
# A wrapper of the parent's own: what it starts is allowed beside it.
echo xcalc >"$shelf/APPS/CALC/CALC.ALLOW"
printf '#!/bin/sh\nexit 3\n' >"$shelf/APPS/FAIL/FAIL.SH"
chmod +x "$shelf/APPS/CALC/CALC.SH" "$shelf/APPS/FAIL/FAIL.SH"
# The grown-ups' password "ok", stored with bit 7 of every byte set.
{
    echo "APPS/MSG MSG.RUN * Message X.ICO"
    echo "APPS/CALC CALC.SH * Calculator X.ICO"
    echo "APPS/GONE GONE.EXE * Gone X.ICO"
    echo "APPS/FAIL FAIL.SH * Fails X.ICO"
    printf 'SHELL COMMAND.COM \357\353 Grown-ups X.ICO\n'
} >"$shelf/QF_HAVEN.DAT"

startX
loginSession "$root"
waitRoom "at the start"
# (A stand-in for setxkbmap would not start behind the session's wall: the server says.)
case ",$(setxkbmap -query | sed -n 's/^options: *//p')," in
*,srvrkeys:none,*) ;;
*) fail "the session left the console keys on" ;;
esac

# A program that opens a window and ends.
clickSlot 0
waitWindow Xmessage >/dev/null || fail "the message program showed no window"
[ -z "$(roomWindow)" ] || fail "the room stayed over the message program"
waitRoom "after the message program ended"

# A wrapper that forks: the room waits for the window's own process.
clickSlot 1
calc=$(waitWindow XCalc) || fail "the calculator showed no window"
sleep 1.5
[ -z "$(roomWindow)" ] || fail "the room came back while the forked calculator ran"

# The window manager: the program fills the screen without a frame, and no
# key, button or menu of the window manager takes the child anywhere.
# The window manager may take a moment on a busy machine.
filled=""
for _ in $(seq 200); do
    xwininfo -id "$calc" 2>/dev/null | grep -q 'geometry 1280x1024' && { filled=yes; break; }
    sleep 0.05
done
[ -n "$filled" ] || fail "the calculator does not fill the screen: $(xwininfo -id "$calc" 2>/dev/null | sed -n 's/^ *-geometry //p')"
xprop -id "$calc" _NET_FRAME_EXTENTS | grep -q '= 0, 0, 0, 0' || fail "the calculator has a frame"
xdotool key alt+F4 alt+Tab super ctrl+alt+BackSpace ctrl+alt+F1
sleep 0.3
xwininfo -id "$calc" 2>/dev/null | grep -q IsViewable || fail "a key took the calculator away"
# Minimised by the program itself, it comes back on a click on the wallpaper
# (the door home stays, as long as the program runs);
# no button on the wallpaper opens a menu.
mapped() {
    xwininfo -root -children | awk '$1 ~ /^0x/ && !/ 1x1\+/ && !/"Funhaven door"/ { print $1 }' | while read -r id; do
        xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && echo "$id"
    done
}
xdotool windowminimize "$calc"
sleep 0.3
[ -z "$(mapped)" ] || fail "something is still on the screen after minimising: $(mapped)"
for button in 3 2; do
    xdotool mousemove 640 900 click "$button"
    sleep 0.3
    [ -z "$(mapped)" ] || fail "button $button on the wallpaper opened a window"
done
xdotool mousemove 640 900 click 1
sleep 0.3
xwininfo -id "$calc" | grep -q IsViewable || fail "a click on the wallpaper did not bring the calculator back"
xkill -id "$calc" >/dev/null
waitRoom "after the forked calculator ended"

# A program that is not there, and one that fails at once.
clickSlot 2
waitLog "entry 3 (APPS/GONE GONE.EXE): nothing run: there is no program file"
waitRoom "after the missing program"
clickSlot 3
waitLog "entry 4 (APPS/FAIL FAIL.SH): the program ended with status 3"
waitRoom "after the failing program"

# The room killed by a signal is started again.
room=$(roomWindow)
roomPid=$(xdotool getwindowpid "$room") || fail "the room's window names no process"
kill -KILL "$roomPid"
waitLog "the room was ended by signal 9"
for _ in $(seq 100); do
    room=$(roomWindow)
    [ -n "$room" ] && [ "$(xdotool getwindowpid "$room")" != "$roomPid" ] && break
    sleep 0.05
done
[ "$(xdotool getwindowpid "$room")" != "$roomPid" ] || fail "no new room after the room was killed"

# The grown-ups' entry with its password ends the session. Keys typed
# before a busy room has opened its password box are thrown away, so a
# refused try is repeated.
for _ in 1 2 3; do
    clickSlot 4
    sleep 1
    xdotool type ok
    xdotool key Return
    for _ in $(seq 40); do
        kill -0 "$sessionPid" 2>/dev/null || break 2
        sleep 0.05
    done
    xdotool key Return
done
waitExit "$sessionPid"
[ "$status" = 0 ] || fail "the session ended with status $status"
grep -q "the session ended through the grown-ups' entry" "$log" || fail "the log does not say how the session ended"
echo PASS
