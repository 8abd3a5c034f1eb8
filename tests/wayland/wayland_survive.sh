#!/bin/sh
# The installed Wayland session outlives its compositor: sway killed, the
# session starts it again and shows the room in it; a compositor that
# cannot start ends the session after five tries, logged; the session ended
# from outside (a logout) leaves nothing of the child's running.
# Usage: wayland_survive.sh BUILD_DIR FUNROOM_RUN WAYLAND_POINTER
set -u
build=$1
pointerTool=$3
. "$(dirname "$0")/../xvfb/session.sh"
. "$(dirname "$0")/wayland_lib.sh"
root=$work/root
installTree "$build" "$root"
shelf=$work/shelf
mkdir -p "$shelf"
printf 'SHELL COMMAND.COM \357\353 Grown-ups X.ICO\n' >"$shelf/QF_HAVEN.DAT"
if [ "$(id -u)" = 0 ]; then loginWayland "$root"; else loginWayland "$root" --shelf "$shelf"; fi
waitRoomView "at the start"
firstRoom=$foundView
first=$swaySocket
for signal in KILL SEGV; do
    pkill -"$signal" -u "$kid" -x sway || fail "no compositor to kill"
    newCompositor() { compositorUp && [ "$swaySocket" != "$first" ]; }
    waitUntil "$patience" newCompositor || fail "no new compositor after SIG$signal: $(tail -n 3 "$work/session.out")"
    waitRoomView "in the new compositor after SIG$signal"
    [ "$foundView" != "$firstRoom" ] || fail "the room is the old one"
    first=$swaySocket
    firstRoom=$foundView
    kill -0 "$sessionPid" 2>/dev/null || fail "the session ended with its compositor"
done
waitLog "sway ended (status 137); started again"
# One session inside, whose funhaven is the only one (its keeper, a fork of
# it, aside): the old one went with its compositor (its room's keeper may
# take a moment).
# (as an ordinary account other tests' sessions are the same account's:
# only this test's installed tree counts)
oneSession() {
    [ "$(pgrep -u "$kid" -f -- "$root/.*-session --inside" | wc -l)" = 1 ] || return 1
    sessions=0
    for p in $(pgrep -u "$kid" -x funhaven); do
        case $(ps -o args= -p "$p") in "$root"/*) ;; *) continue ;; esac
        up=$(ps -o ppid= -p "$p" | tr -d " ") && [ -n "$up" ] || continue
        [ "$(ps -o comm= -p "$up")" = funhaven ] || sessions=$((sessions + 1))
    done
    [ "$sessions" = 1 ]
}
waitUntil 10 oneSession || fail "more than one session: $(ps -o pid,ppid,args -u "$kid")"

# A logout: the display manager's SIGTERM to the session.
# (as root the session runs under runuser, which passes no signal on)
outer=$(pgrep -u "$kid" -a -f "$root/.*bin/funhaven-wayland-session" | grep -v -e --inside -e 'sh -c' | cut -d' ' -f1)
[ -n "$outer" ] || fail "no session to end"
kill -TERM "$outer"
waitExit "$sessionPid"
left() { pgrep -u "$kid" -a -x "sway|Xwayland|swaybg"; pgrep -u "$kid" -a -f -- "$root/"; }
nothingLeft() { [ -z "$(left)" ]; }
waitUntil 10 nothingLeft || fail "left running after the session: $(left)"
ls "$kidRun" | grep -q '^funhaven-wayland-' && fail "the session left its folder behind"

# A compositor that cannot start at all (here: no headless backend).
asAccount env -i HOME="$kidHome" PATH=/usr/local/bin:/usr/bin:/bin XDG_RUNTIME_DIR="$kidRun" WLR_BACKENDS=nosuch \
    "$root$exec_line" >"$work/broken.out" 2>&1 &
brokenPid=$!
pids="$brokenPid $pids"
waitExit "$brokenPid"
[ "$status" = 1 ] || fail "a compositor that cannot start ended the session with status $status"
waitLog "sway ended 5 times in a row right after its start"
echo PASS
