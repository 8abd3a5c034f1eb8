# Sourced by the session tests after ../xvfb/session.sh, each by its own
# path: an installed tree, and the session started from the tree's session
# file on a bare X server (startX), torn down however the test ends. $work
# is made at once; a failure shows the session's log.
#   installTree BUILD ROOT  cmake --install into ROOT (prefix /usr/local)
#   loginSession ROOT [ARG...]  runs the Exec of ROOT's session file (with
#                           ARGs); sets sessionPid
#   waitRoom / waitNoRoom   the room's window shows / is gone
#   waitWindow CLASS        prints the id of a visible window of that class
#   clickSlot N             clicks shelf slot N (0 = top shelf, first)
#   waitLog TEXT            the log gets a line holding TEXT

command -v newWork >/dev/null 2>&1 || { echo "session_lib.sh: source ../xvfb/session.sh first" >&2; exit 2; }
newWork
log=$work/home/.local/state/funhaven/funhaven.log
failLog=$log
mkdir -p "$work/home"

installTree() {
    DESTDIR=$2 cmake --install "$1" --prefix /usr/local >"$work/install.log" 2>&1 ||
        { cat "$work/install.log" >&2; fail "cmake --install failed"; }
}

# The command of the session file, taken into ROOT: what a display manager
# runs when the child's account logs in.
loginSession() {
    # The session refuses a shelf its own account could change, and every
    # folder a test makes is its tester's: only root's are not refused,
    # unless the test names the shelf with --shelf.
    case " $* " in *" --shelf "*) ;; *) [ "$(id -u)" = 0 ] ;; esac || {
        echo "SKIP: the session refuses a shelf this account owns; run the test as root" >&2
        exit 77
    }
    exec_line=$(sed -n 's/^Exec=//p' "$1/usr/local/share/xsessions/funhaven.desktop")
    [ -n "$exec_line" ] || fail "the session file has no Exec line"
    sessionRoot=$1
    shift
    HOME=$work/home XDG_CONFIG_HOME= XDG_STATE_HOME= FUNHAVEN_SHELF=$shelf \
        "$sessionRoot$exec_line" "$@" >"$work/session.out" 2>"$work/session.err" &
    sessionPid=$!
    pids="$sessionPid $pids"
}

roomWindow() { xdotool search --onlyvisible --name '^Funhaven$' 2>/dev/null | head -n1; }
roomShown() { [ -n "$(roomWindow)" ]; }
roomGone() { [ -z "$(roomWindow)" ]; }

waitRoom() {
    waitUntil "$patience" roomShown || fail "the room did not come back ($1); windows shown: $(shownWindows)"
}

shownWindows() {
    for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        printf '%s ' "$(xwininfo -id "$w" 2>/dev/null | sed -n 's/^xwininfo: Window id: //p; s/^ *-geometry //p' | tr '\n' ' ')"
    done
}

waitNoRoom() {
    waitUntil "$patience" roomGone || fail "the room stayed ($1)"
}

classShown() {
    shownWindow=$(xdotool search --onlyvisible --class "$1" 2>/dev/null | head -n1)
    [ -n "$shownWindow" ]
}

waitWindow() {
    waitUntil "$patience" classShown "$1" && echo "$shownWindow"
}

# The room draws its picture at the largest whole scale that fits its
# window, centred; the window may still be taking its final size.
clickSlot() {
    geometry=""
    for _ in $(seq 30); do
        now=$(windowGeometry "$(roomWindow)")
        [ -n "$geometry" ] && [ "$now" = "$geometry" ] && break
        geometry=$now
        sleep 0.3
    done
    set -- "$1" $geometry
    scale=$(($4 / 640 < $5 / 480 ? $4 / 640 : $5 / 480))
    [ "$scale" -ge 1 ] || scale=1
    left=$(($2 + ($4 - 640 * scale) / 2))
    top=$(($3 + ($5 - 480 * scale) / 2))
    row=$(($1 / 10))
    col=$(($1 % 10))
    x=$((left + (47 + col * 33 + 16) * scale))
    y=$((top + (130 + row * 40 + 18) * scale))
    # The first move is seen as activity; the press follows on a still
    # pointer and is held long enough for a pass of a busy room to see it.
    xdotool mousemove $((x - 1)) "$y"
    sleep 0.3
    xdotool mousemove "$x" "$y" mousedown 1
    sleep 0.15
    xdotool mouseup 1
}

logSays() { grep -q -- "$1" "$log" 2>/dev/null; }

waitLog() {
    waitUntil "$patience" logSays "$1" || fail "the log never said '$1'"
}
