# The X tests' library: a private X display (with a window manager or
# without), torn down again however the test ends, and waits by the wall
# clock. Sourced by its own path by each test and benchmark, before any
# library that builds on it (shapes_lib.sh, ../session/session_lib.sh);
# it sources nothing itself. $work is a temporary folder (kept when
# KEEP_WORK is set), made by the first of startX and startSession unless
# the test made it with newWork.
#   startSession           Xvfb 1280x1024 + openbox
#   startX [SIZE]          Xvfb alone, default 1280x1024
#   startWindowManager [wait]  openbox on the display
#   findWindow [PID]       waits for the visible room window (of PID), prints its id
#   shot FILE              screenshot of the whole screen
#   picture SHOT OUT       the 640x480 picture inside a 2x screenshot
#   fail MESSAGE           reports (with the lines of $failLog, when set)
#                          and ends the test with status 1
#   waitUntil SECONDS CMD  runs CMD until it succeeds; 1 after SECONDS
#   allGone PID...         true once none of the processes is left
#   waitExit PID           waits for PID to end; sets status
#   windowGeometry WINDOW  "X Y WIDTH HEIGHT" on the screen, frame excluded
#
# On a busy machine the X server, the window manager and the programs under
# test may each lag by seconds: nothing here sleeps a fixed time and hopes,
# every step waits for what it needs, up to $patience seconds
# (XVFB_PATIENCE, default 60); a passing run is as fast as the condition.

IM=/usr/bin   # ImageMagick; another "convert" may come first on PATH
pids=""
lsanGiven=${LSAN_OPTIONS:-}
patience=${XVFB_PATIENCE:-60}

waitUntil() {
    untilTime=$(($(date +%s) + $1))
    shift
    while ! "$@"; do
        [ "$(date +%s)" -lt "$untilTime" ] || return 1
        sleep 0.05
    done
}

allGone() {
    for gonePid in "$@"; do kill -0 "$gonePid" 2>/dev/null && return 1; done
    return 0
}

waitExit() {
    waitUntil "$patience" allGone "$1" || fail "process $1 did not end"
    wait "$1"
    status=$?
}

windowGeometry() {
    xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width/ { w = $NF } /^ *Height/ { h = $NF } END { print x, y, w, h }'
}

# A program stuck in its shutdown must not hold the test up: what has not
# ended a few seconds after SIGTERM gets SIGKILL.
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null; done
    # shellcheck disable=SC2086
    waitUntil 10 allGone $pids || for p in $pids; do kill -9 "$p" 2>/dev/null; done
    for p in $pids; do wait "$p" 2>/dev/null; done
    if [ -n "${KEEP_WORK:-}" ]; then
        echo "kept $work" >&2
    elif [ -n "${work:-}" ]; then
        # The session makes its stand-ins' folder read-only: an ordinary
        # account could not empty it.
        chmod -R u+w "$work" 2>/dev/null
        rm -rf "$work"
    fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "FAIL: $*" >&2
    [ -n "${failLog:-}" ] && [ -f "$failLog" ] && sed 's/^/  log: /' "$failLog" >&2
    exit 1
}

# The test's temporary folder, with what every program under test needs.
newWork() {
    work=$(mktemp -d)
    # In sanitizer builds: the D-Bus library SDL loads keeps a buffer to the
    # end, even past SDL_Quit.
    echo "leak:libdbus-1.so" >"$work/lsan.supp"
    # (one folder after another: only the last one's file, which exists)
    LSAN_OPTIONS="suppressions=$work/lsan.supp${lsanGiven:+:$lsanGiven}"
    export LSAN_OPTIONS
}

startSession() {
    [ $# = 0 ] || fail "startSession takes no argument (the installed session: loginSession ROOT)"
    [ -n "${work:-}" ] || newWork
    # -noreset: the server must not reset when its last client leaves, or
    # a client that connects just then (openbox after the first xprop)
    # is turned away.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfbPid=$!
    pids="$pids $xvfbPid"
    waitUntil "$patience" test -s "$work/display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
    # openbox is ready once it has claimed the screen; one that could not
    # get through to a busy server is started again.
    untilWm=$(($(date +%s) + patience))
    while :; do
        openbox --sm-disable >>"$work/openbox.log" 2>&1 &
        wmPid=$!
        pids="$pids $wmPid"
        while kill -0 "$wmPid" 2>/dev/null && ! wmReady; do
            [ "$(date +%s)" -lt "$untilWm" ] || fail "openbox did not start: $(tail -n 3 "$work/openbox.log")"
            sleep 0.05
        done
        wmReady && break
        [ "$(date +%s)" -lt "$untilWm" ] || fail "openbox did not start: $(tail -n 3 "$work/openbox.log")"
    done
    # openbox claims the screen before it is done starting, and a window
    # mapped in between may never be shown. It is done once it shows a
    # window of our own; one that stays unshown is tried again.
    until wmShowsAWindow; do
        [ "$(date +%s)" -lt "$untilWm" ] || fail "openbox shows no window"
    done
}

wmShowsAWindow() {
    xmessage -title funhaven-wm-check -geometry +0+0 check >/dev/null 2>&1 &
    checkPid=$!
    waitUntil 5 visibleWindow '^funhaven-wm-check$'
    shown=$?
    kill "$checkPid" 2>/dev/null
    wait "$checkPid" 2>/dev/null
    waitUntil "$patience" checkWindowGone
    return "$shown"
}

checkWindowGone() {
    ! visibleWindow '^funhaven-wm-check$'
}

wmReady() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# A search may trip over a window that is going away (xdotool then ends
# with an X error), and the window of a program that has just ended may
# linger a moment: the search is repeated, and with PID only that
# program's window counts.
findWindow() {
    waitUntil "$patience" visibleWindow '^Funhaven$' "${1:-}" && echo "$foundWindow"
}

# Sets foundWindow to a visible window named after the pattern NAME (of
# PID, when given); false when there is none.
visibleWindow() {
    if [ -n "${2:-}" ]; then
        foundWindow=$(xdotool search --all --onlyvisible --pid "$2" --name "$1" 2>/dev/null | head -n1)
    else
        foundWindow=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    fi
    [ -n "$foundWindow" ]
}

# True while WINDOW has the keyboard focus, so that keys typed now reach it.
hasFocus() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# A busy X server may refuse a grab now and then: a few tries.
shot() {
    for _ in 1 2 3; do
        timeout "$patience" "$IM/import" -window root -depth 8 "$1" 2>"$work/import.log" && return 0
        sleep 0.2
    done
    fail "no screenshot: $(cat "$work/import.log")"
}

# Scale 2 on 1280x1024 leaves a 32-pixel bar above and below the picture.
picture() {
    "$IM/convert" "$1" -crop 1280x960+0+32 +repage -sample 50% "$2"
}

# Number of pixels in which two pictures differ.
differingPixels() {
    "$IM/compare" -metric AE "$1" "$2" null: 2>&1
}

# Starts the room program in FOLDER; its standard output goes to
# $work/stdout. Sets roomPid and window, and returns once the window has
# the keyboard focus.
startRoom() {
    program=$(realpath "$1")
    (cd "$2" && exec "$program") >"$work/stdout" 2>"$work/stderr" &
    roomPid=$!
    pids="$pids $roomPid"
    window=$(findWindow "$roomPid")
    [ -n "$window" ] || fail "the room opened no window: $(tail -n 3 "$work/stderr")"
    waitUntil "$patience" hasFocus "$window" || fail "the room's window never got the focus"
}


# Paints the pointer's corner of a picture black: the arrow stands there.
maskPointer() {
    "$IM/convert" "$1" -fill black -draw "rectangle $pointerMask" "$2"
}
pointerMask="0,0 0,0"

# Polls the screen until its picture (pointer area masked) equals the
# headless render of SCENARIO in FOLDER, rendered with the wall clock at
# the minute of the screenshot. Puts the picture in $work/picture.png and
# the render in $work/render/screen.png.
waitForRender() {
    rendered=""
    diff="no screenshot in a single minute"
    mkdir -p "$work/render"
    renderUntil=$(($(date +%s) + patience))
    while [ "$(date +%s)" -lt "$renderUntil" ]; do
        before=$(date +%H:%M)
        shot "$work/shot.ppm"
        if [ "$(date +%H:%M)" = "$before" ]; then
            if [ "$before" != "$rendered" ]; then
                { echo "clock $before:00"; cat "$1"; } >"$work/scenario"
                "$runner" "$work/scenario" "$2" "$work/render" || fail "headless render failed"
                maskPointer "$work/render/screen.png" "$work/render/masked.png"
                rendered=$before
            fi
            picture "$work/shot.ppm" "$work/picture.png"
            maskPointer "$work/picture.png" "$work/picture.png"
            diff=$(differingPixels "$work/picture.png" "$work/render/masked.png")
            [ "$diff" = 0 ] && return 0
        fi
        sleep 0.1
    done
    fail "the window's picture never matched the headless render ($diff pixels differ)"
}


# The red, green and blue of one pixel of the picture, as "r,g,b".
pictureColour() {
    px=$(($1 * 2))
    py=$(($2 * 2 + 32))
    for _ in 1 2 3; do
        timeout "$patience" "$IM/import" -window root -crop "1x1+$px+$py" -depth 8 "$work/colour.ppm" 2>"$work/import.log" && break
        sleep 0.2
    done
    "$IM/convert" "$work/colour.ppm" -format "%[fx:round(255*r)],%[fx:round(255*g)],%[fx:round(255*b)]" info: ||
        fail "no screenshot: $(cat "$work/import.log")"
}

# Where a click on picture pixel (x, y) goes in the 2x window.
clickPicture() {
    xdotool mousemove $(($1 * 2 + 1)) $(($2 * 2 + 33)) click 1
}

# Writes a 32x32 icon file of diagonal colour bands, shifted by SEED.
makeIcon() {
    awk -v seed="$2" 'BEGIN { for (c = 0; c < 32; c++) for (r = 0; r < 32; r++)
        printf "%c", 97 + (int(c / 4) + int(r / 4) + seed) % 16 }' >"$1"
}

# A shelf folder of COUNT entries without password, each with its own
# striped icon: FOLDER/QF_HAVEN.DAT and FOLDER/N.ico.
makeShelf() {
    mkdir -p "$1"
    : >"$1/QF_HAVEN.DAT"
    for i in $(seq 0 $(($2 - 1))); do
        makeIcon "$1/$i.ico" "$i"
        echo "first P$i.EXE * fourth $i.ico" >>"$1/QF_HAVEN.DAT"
    done
}

# Xvfb alone, without a window manager, at SIZE (default 1280x1024).
startX() {
    [ -n "${work:-}" ] || newWork
    # -noreset: as in startSession, a client must never be turned away.
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfbPid=$!
    pids="$pids $xvfbPid"
    waitUntil "$patience" test -s "$work/display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
}

# Starts openbox on the display (sets wmPid); with "wait", returns once it
# has claimed the screen.
startWindowManager() {
    openbox --sm-disable ${OPENBOX_DEBUG:+--debug} >>"$work/openbox.log" 2>&1 &
    wmPid=$!
    pids="$pids $wmPid"
    [ "${1:-}" = wait ] || return 0
    # One that could not get through to a busy server is started again.
    untilWm=$(($(date +%s) + patience))
    while ! wmReady; do
        [ "$(date +%s)" -lt "$untilWm" ] || fail "openbox did not start: $(tail -n 3 "$work/openbox.log")"
        if ! kill -0 "$wmPid" 2>/dev/null; then
            openbox --sm-disable ${OPENBOX_DEBUG:+--debug} >>"$work/openbox.log" 2>&1 &
            wmPid=$!
            pids="$pids $wmPid"
        fi
        sleep 0.05
    done
}
