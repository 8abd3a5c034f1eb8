#!/bin/sh
# One thing the installed session closes, tried on its own so that it needs
# no particular desktop program and a failure elsewhere hides it not:
#   keys  after the start the X server's own keys are off (no terminate:*,
#         srvrkeys:none) and the layout's other options are kept
#   gio   "gio open" reaches the stand-in, which logs it, and never the
#         machine's gio; gio's other commands still reach that one
#   path  a program of the shelf named like a stand-in is the machine's own,
#         found past the stand-ins, while what it asks for meets them
# The machine's programs are the test's own, first on the session's PATH:
# each notes how it was called. The shelf is given with --shelf, so that
# any account may run this (the shelf guard has tests of its own).
# Usage: session_closes.sh BUILD_DIR keys|gio|path
set -u
build=$1
what=$2
. "$(dirname "$0")/../xvfb/session.sh"
. "$(dirname "$0")/session_lib.sh"
root=$work/root
installTree "$build" "$root"
mkdir -p "$work/run" "$work/bin"
chmod 700 "$work/run"
called=$work/called.txt

# The stand-ins mark their end with the shell alone: behind the session's
# wall only what the session lists can start.
cat >"$work/bin/gio" <<EOF
#!/bin/sh
echo "gio \$*" >>"$called"
EOF
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
echo "xdg-open \$*" >>"$called"
x-www-browser https://example.org/inside
: >"$work/done"
EOF
cat >"$work/probe.sh" <<EOF
#!/bin/sh
gio open https://example.org/probe
gio info /probe
: >"$work/done"
EOF
chmod +x "$work/bin/gio" "$work/bin/xdg-open" "$work/probe.sh"

shelf=$work/shelf
mkdir -p "$shelf/APPS/ONE"
case $what in
gio) printf '#funhaven-exec 1\n%s\n' "$work/probe.sh" >"$shelf/APPS/ONE/ONE.RUN" ;;
*) printf '#funhaven-exec 1\nxdg-open\nhttps://example.org/shelf\n' >"$shelf/APPS/ONE/ONE.RUN" ;;
esac
echo "APPS/ONE ONE.RUN * One X.ICO" >"$shelf/QF_HAVEN.DAT"

startX
[ "$what" = keys ] && setxkbmap -option terminate:ctrl_alt_bksp -option grp:alt_shift_toggle
PATH=$work/bin:$PATH XDG_RUNTIME_DIR=$work/run loginSession "$root" --shelf "$shelf"
waitRoom "at the start"

# The entry has ended its work, or the stand-in took the shelf's xdg-open.
entryDone() { test -e "$work/done" || logSays "opener: xdg-open https://example.org/shelf"; }
runEntry() {
    clickSlot 0
    waitUntil "$patience" entryDone || fail "the shelf's entry did not run"
    waitRoom "after the entry"
}
calledWith() { grep -qxF -- "$1" "$called" 2>/dev/null; }

case $what in
keys)
    options=$(setxkbmap -query | sed -n 's/^options: *//p')
    case ",$options," in *,terminate:*) fail "terminate is still on: $options" ;; esac
    case ",$options," in *,srvrkeys:none,*) ;; *) fail "srvrkeys:none is not set: $options" ;; esac
    case ",$options," in *,grp:alt_shift_toggle,*) ;; *) fail "the other options were lost: $options" ;; esac
    xdotool keydown Control_L keydown Alt_L key BackSpace keyup Alt_L keyup Control_L
    sleep 0.5
    xprop -root -len 0 >/dev/null 2>&1 || fail "Ctrl+Alt+Backspace killed the X server"
    ;;
gio)
    runEntry
    grep -q "opener: gio open https://example.org/probe: not opened" "$log" || fail "gio open was not stopped and logged"
    calledWith "gio open https://example.org/probe" && fail "gio open reached the machine's gio"
    calledWith "gio info /probe" || fail "gio info did not reach the machine's gio: $(cat "$called" 2>/dev/null)"
    ;;
path)
    runEntry
    logSays "opener: xdg-open https://example.org/shelf" && fail "the shelf's xdg-open was the stand-in"
    calledWith "xdg-open https://example.org/shelf" ||
        fail "the shelf's xdg-open was not the machine's: $(cat "$called" 2>/dev/null)"
    grep -q "opener: x-www-browser https://example.org/inside: not opened" "$log" ||
        fail "what the shelf's program asked for passed the stand-ins"
    ;;
*) fail "no such case: $what" ;;
esac
kill "$sessionPid"
waitExit "$sessionPid"
echo PASS
