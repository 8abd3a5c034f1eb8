#!/bin/sh
# A machine with two children's shelves: the window shows one at a time and
# says whose in its title; the chooser goes to the other, asking first when
# the shown one has unsaved changes. The Time page asks
# and sets that child's daily time through timekpra (a stand-in on PATH that
# writes down what it was asked).
# Usage: window_children.sh OPEN_WINDOW QFSETUP
set -u
openWindow=$1
qfsetup=$2
. "$(dirname "$0")/../xvfb/session.sh"
startX 1024x600
startWindowManager wait
mkdir -p "$work/shelves/anna" "$work/shelves/ben" "$work/home" "$work/bin"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" GSETTINGS_BACKEND=memory GTK_A11Y=none NO_AT_BRIDGE=1
# The titles hold a dash outside ASCII: a UTF-8 locale, whatever the tester has.
export LANG=C.UTF-8 LC_ALL=
"$qfsetup" --shelf "$work/shelves/anna" add --command true --title Kite >/dev/null 2>&1 || fail "no shelf for anna"
"$qfsetup" --shelf "$work/shelves/ben" add --command true --title Boat >/dev/null 2>&1 || fail "no shelf for ben"
ln -s "$(cd "$(dirname "$0")" && pwd)/timekpra" "$work/bin/timekpra"
export TIMEKPRA_STATE="$work"
export PATH="$work/bin:$PATH"

"$openWindow" "$work/shelves/ben" "$work/shelves" >"$work/window.out" 2>"$work/window.err" &
windowPid=$!
pids="$pids $windowPid"
waitUntil "$patience" visibleWindow '^Shelf of ben — Funhaven setup$' ||
    fail "the window does not say it shows ben's shelf: $(cat "$work/window.err")"
window=$foundWindow
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
waitUntil "$patience" hasFocus "$window" || fail "the window never got the focus"
# Ben's Boat taken off, not saved: going to anna's shelf (the one above
# ben's in the chooser, by its mnemonic) asks first. Cancel stays on ben's.
xdotool key --delay 100 Right Delete
twoWindows() { [ "$(xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l)" -gt 1 ]; }
chooseAnna() {
    xdotool key --delay 150 alt+d space
    sleep 0.5
    xdotool key --delay 150 Up Return
}
chooseAnna
waitUntil "$patience" twoWindows '^Shelf of ben — Funhaven setup$' || fail "leaving unsaved changes did not ask"
xdotool key --delay 100 Escape
sleep 0.5
visibleWindow '^Shelf of ben — Funhaven setup$' || fail "Cancel left ben's shelf"
chooseAnna
waitUntil "$patience" twoWindows '^Shelf of ben — Funhaven setup$' || fail "the second try did not ask"
xdotool key --delay 100 alt+d
waitUntil "$patience" visibleWindow '^Shelf of anna — Funhaven setup$' || fail "the chooser did not go to anna's shelf"
# Anna's daily time: asked when the page shows, then set to an hour and a half.
xdotool key --delay 100 alt+m
inLog() { grep -qx -- "$1" "$work/calls" 2>/dev/null; }
waitUntil "$patience" inLog '--userinfo anna' || fail "the Time page did not ask timekpra: $(cat "$work/calls" 2>/dev/null)"
xdotool key --delay 100 alt+n ctrl+a
xdotool type --delay 60 90
xdotool key --delay 100 Tab alt+f
waitUntil "$patience" inLog '--settimelimits anna 5400;5400;5400;5400;5400;5400;5400' ||
    fail "the daily time was not set: $(cat "$work/calls")"
inLog '--setalloweddays anna 1;2;3;4;5;6;7' || fail "not every day was allowed: $(cat "$work/calls")"
# Ben's shelf kept its Boat: the change was given up, not saved.
"$qfsetup" --shelf "$work/shelves/ben" list | grep -q ' Boat ' || fail "ben's shelf changed"
xdotool key --delay 80 ctrl+w
waitExit "$windowPid"
[ "$status" = 0 ] || fail "the window ended with status $status: $(cat "$work/window.err")"
# A child named with --child is the one shown, shelf or none, never
# another child's (this account stands for a child without a shelf).
me=$(id -un)
[ -d "$work/shelves/$me" ] && fail "a shelf for $me before the test"
FUNHAVEN_SHELVES="$work/shelves" "$qfsetup" --child "$me" >"$work/named.out" 2>"$work/named.err" &
windowPid=$!
pids="$pids $windowPid"
waitUntil "$patience" visibleWindow "^Shelf of $me — Funhaven setup\$" ||
    fail "--child $me did not show $me's shelf: $(xdotool search --onlyvisible --name 'Funhaven' getwindowname 2>/dev/null) $(cat "$work/named.err")"
kill "$windowPid"
waitExit "$windowPid"
echo PASS
