#!/bin/sh
# A child's account and a grown-up's, as they are on a family computer: the
# grown-up of the shelves' group fills the child's shelf with qfsetup
# --child (a terminal refused), the child's account can change nothing of
# it, and the child's session shows it; a shelf the child can change is
# refused, logged, and shows the grown-ups' page; so is a program the child
# could rewrite; the session starts clean of what ran before it. Needs root to make the two accounts (skipped otherwise).
# Usage: child_account.sh BUILD_DIR
set -u
build=$1
[ "$(id -u)" = 0 ] && command -v useradd >/dev/null && command -v runuser >/dev/null || {
    echo "needs root, useradd and runuser: skipped"
    exit 77
}
. "$(dirname "$0")/../xvfb/session.sh"
. "$(dirname "$0")/session_lib.sh"
kid=fhkid$$
parent=fhparent$$
group=fhgroup$$
accounts() {
    userdel "$kid" 2>/dev/null
    userdel "$parent" 2>/dev/null
    groupdel "$group" 2>/dev/null
}
kidGone() { ! pgrep -u "$kid" >/dev/null; }
trap 'for p in $(pgrep -u "$kid" 2>/dev/null); do kill "$p"; done; waitUntil 10 kidGone; accounts; cleanup' EXIT
chmod 755 "$work"
groupadd "$group" && useradd -M -d "$work/kidhome" "$kid" && useradd -M -d "$work/parenthome" -G "$group" "$parent" ||
    fail "the accounts could not be made"
mkdir -p "$work/kidhome" "$work/parenthome" "$work/kidrun"
chown "$kid:" "$work/kidhome" "$work/kidrun"
chmod 700 "$work/kidrun"
chown "$parent:" "$work/parenthome"
root=$work/root
installTree "$build" "$root"
bin=$root/usr/local/bin
shelves=$work/shelves
install -d -o root -g "$group" -m 2775 "$shelves"
shelf=$shelves/$kid
log=$work/kidhome/.local/state/funhaven/funhaven.log
failLog=$log

# The grown-up, without root.
asParent() { runuser -u "$parent" -- env HOME="$work/parenthome" FUNHAVEN_SHELVES="$shelves" "$bin/qfsetup" --child "$kid" "$@"; }
asParent add --command 'xmessage -name kidprog hello' --title Hello >"$work/add.out" 2>&1 || fail "the grown-up could not add a program: $(cat "$work/add.out")"
asParent add --way-out --password ok >/dev/null 2>&1 || fail "the grown-up could not add the way out"
# A program that lies in the child's home: the child could rewrite it.
printf '#!/bin/sh\ntouch "%s/game.ran"\n' "$work" >"$work/kidhome/game.sh"
chmod 755 "$work/kidhome/game.sh"
chown "$kid:" "$work/kidhome/game.sh"
asParent add --command "$work/kidhome/game.sh" --title Game >/dev/null 2>&1 || fail "the grown-up could not add the game"
# A program of the shelf that tries to start what is not on it: a copy of a
# program in the child's home, and a terminal by its path. Each line: the
# program and its status (126: the wall refused it).
cp /usr/bin/xmessage "$work/kidhome/mine"
chown "$kid:" "$work/kidhome/mine"
printf '#!/bin/sh\nfor p in %s/kidhome/mine /usr/bin/xterm; do [ -e "$p" ] || continue; "$p" -version >/dev/null 2>&1; echo "$p $?"; done >%s/kidhome/routes.txt\n' \
    "$work" "$work" >"$work/probe.sh"
chmod 755 "$work/probe.sh"
asParent add --command "$work/probe.sh" --title Probe >/dev/null 2>&1 || fail "the grown-up could not add the probe"
cp "$shelf/QF_HAVEN.DAT" "$work/list.before"
if command -v xterm >/dev/null; then
    asParent add xterm >"$work/xterm.out" 2>&1 && fail "a terminal went on the child's shelf"
    grep -q "is a terminal: it runs any program on the computer, so a child who starts it leaves the room" "$work/xterm.out" ||
        fail "the refusal does not say why: $(cat "$work/xterm.out")"
    cmp -s "$shelf/QF_HAVEN.DAT" "$work/list.before" || fail "the refused terminal changed the list"
fi

# The child's account changes nothing the session reads.
changeable=$(runuser -u "$kid" -- find "$shelves" \( -writable -o -user "$kid" \) -print 2>&1)
[ -z "$changeable" ] || fail "the child can change: $changeable"
runuser -u "$kid" -- sh -c "echo x >>'$shelf/QF_HAVEN.DAT'" 2>/dev/null && fail "the child wrote into the list"

# The child's session: the shelf made for it, before any folder of its own.
mkdir -p "$work/kidhome/.config/funhaven"
chown -R "$kid:" "$work/kidhome/.config"
startX
childSession() {
    exec_line=$(sed -n 's/^Exec=//p' "$root/usr/local/share/xsessions/funhaven.desktop")
    runuser -u "$kid" -- env -i HOME="$work/kidhome" PATH=/usr/local/bin:/usr/bin:/bin DISPLAY="$DISPLAY" \
        XDG_RUNTIME_DIR="$work/kidrun" FUNHAVEN_SHELVES="$1" "$root$exec_line" >"$work/session.out" 2>&1 &
    sessionPid=$!
    pids="$sessionPid $pids"
}
# What a display manager's own scripts may have started before the session
# (~/.profile, ~/.xprofile): a program of the child's, and a window on the
# display. The session starts clean: both are gone before the room shows.
runuser -u "$kid" -- sleep 300 &
pids="$pids $!"
xmessage -name fhstranger stranger &
pids="$pids $!"
strangerShown() { [ -n "$(xdotool search --onlyvisible --classname '^fhstranger$' 2>/dev/null)" ]; }
waitUntil "$patience" strangerShown || fail "the stranger's window did not show"
childSession "$shelves"
waitRoom "at the start"
waitLog "started on the shelf $shelf"
pgrep -u "$kid" -x sleep >/dev/null && fail "the child's program from before the session still runs"
grep -q "funhaven-wall: ended [0-9]* (sleep), which the session did not start" "$log" ||
    fail "the log does not name the program ended"
strangerShown && fail "the window from before the session still shows"
grep -q "closed the window 0x[0-9a-f]* \"fhstranger\", which the session did not make" "$log" ||
    fail "the log does not name the window closed"
kidprogShown() { kidprog=$(xdotool search --onlyvisible --classname '^kidprog$' 2>/dev/null | head -n1); [ -n "$kidprog" ]; }
clickSlot 0
waitUntil "$patience" kidprogShown || fail "the program of the child's shelf did not start"
xkill -id "$kidprog" >/dev/null
waitRoom "after the program"
clickSlot 2
waitLog "entry 3 (APPS/GAME GAME.RUN): nothing run: its program can be changed by this account ($work/kidhome belongs to this account)"
[ ! -e "$work/game.ran" ] || fail "the program the child could rewrite ran"
waitRoom "after the refused program"
clickSlot 3
waitUntil "$patience" test -s "$work/kidhome/routes.txt" || fail "the probe did not end: a program it tried may have started"
waitRoom "after the probe"
while read -r program result; do
    [ "$result" = 126 ] || fail "the child's session let $program start (status $result)"
done <"$work/kidhome/routes.txt"
grep -q "^$work/kidhome/mine " "$work/kidhome/routes.txt" || fail "the probe did not try the child's own program"
kill "$sessionPid"
waitExit "$sessionPid"
# Its window manager goes with it, before the next session takes the screen.
noKidWm() { ! pgrep -u "$kid" openbox >/dev/null; }
waitUntil 5 noKidWm || fail "the session's window manager outlived it"
before=$(wc -l <"$log")

# A shelf of the child's own, which the child could rewrite: refused, logged,
# the grown-ups' page in its place, and nothing of it is run.
cp -r "$shelf/." "$work/kidhome/.config/funhaven/"
chown -R "$kid:" "$work/kidhome/.config"
childSession "$work/no-shelves"
waitLog "the shelf $work/kidhome/.config/funhaven is refused: $work/kidhome/.config belongs to this account"
waitRoom "on the refused shelf"
pgrep -u "$kid" -a funroom | grep -q -- "--grown-ups $kid Its shelf $work/kidhome/.config/funhaven is refused" ||
    fail "no grown-ups' page for the refused shelf: $(pgrep -u "$kid" -a funroom)"
import -window root "$work/refused.png" 2>/dev/null
clickSlot 0
sleep 1
kidprogShown && fail "a program of the refused shelf ran"
tail -n +$((before + 1)) "$log" | grep -q "entry 1" && fail "the session took an entry from the refused shelf"
grep -q "openbox ended" "$log" && fail "the window manager had to be started again: $(grep "openbox ended" "$log")"
echo PASS
