#!/bin/sh
# The session's watch over its window manager (funhaven-watch), with
# stand-ins for openbox and the session: one that fails at once is given up
# after five tries, with a log line; one that is killed is back within a
# second; one that keeps running ends with the session, or with the watch
# told to stop; none is started again on a display that is gone. As the
# session starts it, the watch is nobody's child there, and it does not wake
# while nothing ends. Usage: wm_watch_test.sh SOURCE_DIR WATCH
set -u
source_dir=$1
watch=$(readlink -f "$2")
work=$(mktemp -d)
session=""
trap 'kill $session 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
fail() { echo "FAIL: $*" >&2; exit 1; }
waitUntil() {
    untilTime=$(($(date +%s) + $1))
    shift
    while ! "$@"; do
        [ "$(date +%s)" -lt "$untilTime" ] || return 1
        sleep 0.05
    done
}
gone() { ! kill -0 "$1" 2>/dev/null; }
mkdir "$work/bin" "$work/libexec"
ln -s "$watch" "$work/libexec/funhaven-watch"
export XDG_STATE_HOME=$work/state
log=$XDG_STATE_HOME/funhaven/funhaven.log
sleep 600 &
session=$!

# An openbox that cannot start: five tries, then one line and no more.
printf '#!/bin/sh\necho started >>"%s/starts"\nexit 1\n' "$work" >"$work/bin/openbox"
chmod +x "$work/bin/openbox"
"$watch" "$session" "$work/bin/openbox" &
watcher=$!
waitUntil 20 gone "$watcher" || fail "a failing window manager was not given up"
[ "$(wc -l <"$work/starts")" = 5 ] || fail "openbox was started $(wc -l <"$work/starts") times, not 5"
grep -q "funhaven-watch: openbox ended 5 times in a row right after its start (status 1); not started again" "$log" ||
    fail "the giving up was not logged: $(cat "$log")"
[ "$(grep -c "(status 1); started again$" "$log")" = 4 ] || fail "not four restarts logged: $(cat "$log")"

# An openbox that runs, killed: back within a second, and logged.
rm -f "$log"
printf '#!/bin/sh\necho "$$ $(date +%%s%%N)" >>"%s/runs"\nexec sleep 600\n' "$work" >"$work/bin/openbox"
"$watch" "$session" "$work/bin/openbox" --an-argument &
watcher=$!
ran() { [ -f "$work/runs" ] && [ "$(wc -l <"$work/runs")" -ge "$1" ]; }
waitUntil 10 ran 1 || fail "openbox was not started"
first=$(awk 'NR == 1 { print $1 }' "$work/runs")
killedAt=$(date +%s%N)
kill "$first"
waitUntil 10 ran 2 || fail "a killed openbox was not started again"
back=$(awk 'NR == 2 { print $2 }' "$work/runs")
[ $((back - killedAt)) -lt 1000000000 ] || fail "a killed openbox was back $(((back - killedAt) / 1000000)) ms later"
grep -q "funhaven-watch: openbox ended (killed by signal 15); started again" "$log" ||
    fail "the restart was not logged: $(cat "$log")"
second=$(awk 'NR == 2 { print $1 }' "$work/runs")
# The watch told to stop (a logout's signal to the session's group) ends it.
kill "$watcher"
waitUntil 5 gone "$second" || fail "the window manager outlived its watch"
waitUntil 5 gone "$watcher" || fail "the watch did not end when told to"

# The display gone (the session is ending): openbox is not started again.
rm -f "$work/starts" "$log"
printf '#!/bin/sh\necho started >>"%s/starts"\nexit 1\n' "$work" >"$work/bin/openbox"
DISPLAY=:65000 "$watch" --x-display "$session" "$work/bin/openbox" &
watcher=$!
waitUntil 10 gone "$watcher" || fail "the watch went on without a display"
[ "$(wc -l <"$work/starts")" = 1 ] || fail "openbox was started again on a display that is gone"
[ ! -e "$log" ] || fail "a display that is gone was logged: $(cat "$log")"

# As the session starts it: openbox on the session's settings, under a watch
# that is no child of the session; asleep while nothing ends; the
# session's end is openbox's end.
printf '#!/bin/sh\necho "$$ $PPID $*" >"%s/wm"\nexec sleep 600\n' "$work" >"$work/bin/openbox"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xprop"
chmod +x "$work/bin/xprop"
me=funhaven-session share=$work libexec=$work/libexec
say() { echo "$*" >>"$work/said"; }
. "$source_dir/session/session-setup.sh"
PATH=$work/bin:$PATH watchWindowManager "$session"
waitUntil 10 test -s "$work/wm" || fail "openbox was not started"
read -r wm watcher args <"$work/wm"
[ "$args" = "--sm-disable --config-file $work/openbox/rc.xml" ] || fail "openbox was started with: $args"
[ "$(cat /proc/"$watcher"/comm)" = funhaven-watch ] || fail "openbox's parent is $(cat /proc/"$watcher"/comm)"
parent=$(awk '{ sub(/.*\) /, ""); print $2 }' /proc/"$watcher"/stat)
[ "$parent" != $$ ] || fail "the watch is a child of the session"
wakeUps() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ { s += $2 } END { print s }'; }
before=$(wakeUps "$watcher")
sleep 2
[ "$(wakeUps "$watcher")" = "$before" ] || fail "the watch woke $(($(wakeUps "$watcher") - before)) times in 2 s at rest"
kill "$session"
waitUntil 5 gone "$wm" || fail "the window manager outlived the session"
waitUntil 5 gone "$watcher" || fail "the watch outlived the session"
[ ! -e "$work/said" ] || fail "the session said: $(cat "$work/said")"
echo PASS
