#!/bin/sh
# funhaven against stand-in rooms, without X: a room that keeps failing is
# started again a few times and then the session ends with a message; a
# good ending in between starts the count afresh; the room's own words on
# a fault reach the log. Usage: room_faults.sh FUNHAVEN
set -u
fails=0
fail() { echo "FAIL: $*"; fails=1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
mkdir -p "$work/bin" "$work/shelf" "$work/home"
cp "$1" "$work/bin/funhaven"
printf '#!/bin/sh\necho tumbler >>"%s/calls"\n' "$work" >"$work/bin/tumbler"
log=$work/home/.local/state/funhaven/funhaven.log
farewell='\nThank_you_for_using_Quillabee'"'"'s_Funhaven.\n'

# name | what the room does on its calls, one a field | funhaven's status | log lines wanted
while IFS='|' read -r name script want lines; do
    [ -n "$name" ] || continue
    rm -f "$work/calls" "$log"
    # The stand-in takes the next action of the series on each start.
    {
        echo '#!/bin/sh'
        echo "n=\$(cat '$work/calls' 2>/dev/null | grep -c room); echo room >>'$work/calls'"
        echo 'case $n in'
        i=0
        for action in $script; do
            echo "  $i) $(echo "$action" | tr '_' ' ') ;;"
            i=$((i + 1))
        done
        echo '  *) exit 99 ;;'
        echo 'esac'
    } >"$work/bin/funroom"
    chmod +x "$work/bin/funroom" "$work/bin/tumbler"
    HOME=$work/home XDG_STATE_HOME= timeout 60 "$work/bin/funhaven" --shelf "$work/shelf" 2>/dev/null
    rc=$?
    [ "$rc" = "$want" ] || fail "$name: funhaven ended with $rc, want $want"
    for line in $lines; do
        text=$(echo "$line" | tr '_' ' ')
        grep -q -- "$text" "$log" || fail "$name: the log lacks '$text'"
    done
done <<CASES
a crashing room, again and again|kill_-SEGV_\$\$ kill_-SEGV_\$\$ kill_-SEGV_\$\$ kill_-SEGV_\$\$|1|was_ended_by_signal_11 failed_4_times_in_a_row
no mouse: the room's words are logged|printf_'Sorry_mouse_driver_not_found';exit_0 exit_0 exit_0 exit_0|1|without_its_goodbye:_"Sorry_mouse_driver_not_found"
the welcome text answered ends the session|printf_"Welcome$farewell"|0|after_the_room's_welcome_text
a good ending starts the count afresh|exit_42 exit_42 exit_42 exit_41 exit_0 exit_0 exit_0 printf_"$farewell";exit_36|0|status_42 grown-ups'_entry
CASES
[ "$(grep -c tumbler "$work/calls" 2>/dev/null)" = 1 ] || fail "the idle status did not run the clown once"

# --quiet reaches the room, which then speaks no names.
printf '#!/bin/sh\necho "quiet=${FUNHAVEN_QUIET:-}" >"%s/quiet"\nprintf "\\nThank you for using Quillabee'"'"'s Funhaven.\\n"\n' "$work" >"$work/bin/funroom"
for option in --quiet ""; do
    rm -f "$work/quiet"
    HOME=$work/home XDG_STATE_HOME= FUNHAVEN_QUIET= timeout 60 "$work/bin/funhaven" --shelf "$work/shelf" $option 2>/dev/null
    want=quiet=; [ -n "$option" ] && want=quiet=1
    [ "$(cat "$work/quiet" 2>/dev/null)" = "$want" ] || fail "funhaven $option: the room saw $(cat "$work/quiet" 2>/dev/null), want $want"
done
# Started with no session bus (a bare X server: dbus-x11 would start one
# inside the room's job, which then never ends), the loop brings one of its
# own to everything it starts, and takes it away when it ends. With a bus
# given, it starts none.
if command -v dbus-daemon >/dev/null && command -v dbus-send >/dev/null; then
    printf '#!/bin/sh\necho "$DBUS_SESSION_BUS_ADDRESS" >"%s/bus"\ndbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.DBus | sed -n "s/.*uint32 //p" >"%s/buspid"\nprintf "\\nThank you for using Quillabee'"'"'s Funhaven.\\n"\n' "$work" "$work" >"$work/bin/funroom"
    rm -f "$work/bus" "$work/buspid"
    env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR HOME="$work/home" XDG_STATE_HOME= timeout 60 "$work/bin/funhaven" --shelf "$work/shelf" 2>/dev/null
    busPid=$(cat "$work/buspid" 2>/dev/null)
    [ -n "$busPid" ] || fail "with no session bus, the room found none (address: $(cat "$work/bus" 2>/dev/null))"
    [ -n "$busPid" ] && kill -0 "$busPid" 2>/dev/null && fail "the loop's own bus outlived it"
    rm -f "$work/bus" "$work/buspid"
    DBUS_SESSION_BUS_ADDRESS=unix:path=$work/given HOME=$work/home XDG_STATE_HOME= timeout 60 "$work/bin/funhaven" --shelf "$work/shelf" 2>/dev/null
    [ "$(cat "$work/bus" 2>/dev/null)" = "unix:path=$work/given" ] || fail "the loop replaced the given bus with $(cat "$work/bus" 2>/dev/null)"
fi
[ "$fails" = 0 ] && echo PASS
exit "$fails"
