# Sourced by the whole-screen tests after session.sh: one short X session
# after another, each torn down before the next.
#   freshX [SIZE]          Xvfb alone (stops the last session first)
#   stopX                  ends the session's programs and its X server
#   roomFolder             a shelf of one entry in $work/folder
#   roomShows MS           the room's whole picture equals the headless
#                          render within MS milliseconds of $t0
#   clownShows MS          the clown's window covers the screen and shows
#                          the clown within MS milliseconds of $t0
#   startProgram PROGRAM   starts it in $work/folder; sets progPid, t0

stopX() {
    for p in ${progPid:-} ${wmPid:-}; do kill -9 "$p" 2>/dev/null; done
    # SIGTERM: killed, the server would leave its lock and socket in /tmp.
    if [ -n "${xvfbPid:-}" ]; then
        kill "$xvfbPid" 2>/dev/null
        waitUntil 10 allGone "$xvfbPid" || kill -9 "$xvfbPid" 2>/dev/null
    fi
    for p in ${progPid:-} ${wmPid:-} ${xvfbPid:-}; do wait "$p" 2>/dev/null; done
    progPid="" wmPid="" xvfbPid=""
    [ -n "${work:-}" ] && [ -z "${KEEP_WORK:-}" ] && rm -rf "$work"
    work=""
}

freshX() {
    stopX
    startX "${1:-1280x1024}"
}

roomFolder() {
    mkdir -p "$work/folder"
    makeIcon "$work/folder/a.ico" 3
    echo "first A.EXE * fourth a.ico" >"$work/folder/QF_HAVEN.DAT"
    echo "limit 1" >"$work/room.scenario"
}

startProgram() {
    program=$(realpath "$1")
    t0=$(date +%s%N)
    (cd "$work/folder" 2>/dev/null || cd "$work"; exec "$program") >"$work/stdout" 2>"$work/stderr" &
    progPid=$!
    pids="$pids $progPid"
}

# The whole screen in $work/shot.png. A server that no longer answers (a
# client froze while holding it) fails the test instead of hanging it.
grabScreen() {
    timeout "$patience" "$IM/import" -window root "$work/shot.png" 2>/dev/null && return 0
    [ $? = 124 ] && fail "the X server did not answer a screenshot for $patience s"
    return 1
}

msSinceStart() { echo $((($(date +%s%N) - t0) / 1000000)); }

# The arrow stands at the centre after the room's start.
pointerMask="320,240 331,258"

roomShows() {
    rendered=""
    diff="no screenshot"
    mkdir -p "$work/render"
    while :; do
        minute=$(date +%H:%M)
        if [ "$minute" != "$rendered" ]; then
            { echo "clock $minute:00"; cat "$work/room.scenario"; } >"$work/scenario"
            "$runner" "$work/scenario" "$work/folder" "$work/render" >/dev/null || fail "headless render failed"
            maskPointer "$work/render/screen.png" "$work/render/masked.png"
            rendered=$minute
        fi
        if grabScreen && [ "$(date +%H:%M)" = "$rendered" ]; then
            picture "$work/shot.png" "$work/picture.png"
            maskPointer "$work/picture.png" "$work/picture.png"
            diff=$(differingPixels "$work/picture.png" "$work/render/masked.png")
            [ "$diff" = 0 ] && return 0
        fi
        [ "$(msSinceStart)" -gt "$1" ] && return 1
        sleep 0.05
    done
}

clownShows() {
    while :; do
        window=$(timeout "$patience" xdotool search --onlyvisible --name '^tumbler$' 2>/dev/null | head -n1)
        if [ -n "$window" ] && [ "$(windowGeometry "$window")" = "0 0 $screenSize" ] && grabScreen; then
            colours=$("$IM/convert" "$work/shot.png" -unique-colors txt:- | grep -c '#')
            [ "$colours" -ge 10 ] && return 0
        fi
        [ "$(msSinceStart)" -gt "$1" ] && return 1
        sleep 0.05
    done
}
screenSize="1280 1024"
