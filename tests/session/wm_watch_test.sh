#!/bin/sh
# The session's watch over its window manager, with stand-ins for openbox:
# one that fails at once is given up after five tries, with a log line; one
# that keeps running ends with the session; none is started on a display
# that is gone. Usage: wm_watch_test.sh SOURCE_DIR
set -u
source_dir=$1
work=$(mktemp -d)
session=""
trap 'kill $session 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
waitUntil() {
    untilTime=$(($(date +%s) + $1))
    shift
    while ! "$@"; do
        [ "$(date +%s)" -lt "$untilTime" ] || return 1
        sleep 0.05
    done
}
mkdir "$work/bin"
me=funhaven-session share=$work libexec=$work
say() { echo "$*" >>"$work/said"; }
. "$source_dir/session/session-setup.sh"
# The display answers: xprop stands in for it.
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xprop"
chmod +x "$work/bin/xprop"

# An openbox that cannot start.
printf '#!/bin/sh\necho started >>"%s/starts"\nexit 1\n' "$work" >"$work/bin/openbox"
chmod +x "$work/bin/openbox"
sleep 60 &
session=$!
PATH=$work/bin:$PATH watchWindowManager "$session"
saidGiveUp() { grep -q "openbox ended 5 times in a row right after its start (status 1); not started again" "$work/said" 2>/dev/null; }
waitUntil 20 saidGiveUp || fail "a failing window manager was not given up: $(cat "$work/said" 2>/dev/null)"
sleep 1
[ "$(wc -l <"$work/starts")" = 5 ] || fail "openbox was started $(wc -l <"$work/starts") times, not 5"

# The display gone (the session is ending): openbox is not started again.
rm -f "$work/starts" "$work/said"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/xprop"
PATH=$work/bin:$PATH watchWindowManager "$session"
waitUntil 10 test -s "$work/starts" || fail "openbox was not started"
sleep 2
[ "$(wc -l <"$work/starts")" = 1 ] || fail "openbox was started again on a display that is gone"
[ ! -e "$work/said" ] || fail "a display that is gone was logged: $(cat "$work/said")"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xprop"

# An openbox that runs: the session's end is its end.
printf '#!/bin/sh\necho $$ >"%s/wm"\nexec sleep 60\n' "$work" >"$work/bin/openbox"
PATH=$work/bin:$PATH watchWindowManager "$session"
waitUntil 10 test -s "$work/wm" || fail "openbox was not started"
wm=$(cat "$work/wm")
kill -0 "$wm" 2>/dev/null || fail "openbox ended by itself"
kill "$session"
wmGone() { ! kill -0 "$wm" 2>/dev/null; }
waitUntil 5 wmGone || fail "the window manager outlived the session"
echo PASS
