# Sourced by the tests here: a private X display with a window manager,
# torn down again however the test ends. After startSession, DISPLAY is set
# and $work is an empty temporary folder (kept when KEEP_WORK is set).
#   startSession           Xvfb 1280x1024 + openbox
#   findWindow             waits for the visible room window, prints its id
#   shot FILE              screenshot of the whole screen
#   picture SHOT OUT       the 640x480 picture inside a 2x screenshot
#   fail MESSAGE           reports and ends the test with status 1

IM=/usr/bin   # ImageMagick; another "convert" may come first on PATH
pids=""

cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null; done
    for p in $pids; do wait "$p" 2>/dev/null; done
    if [ -n "${KEEP_WORK:-}" ]; then
        echo "kept $work" >&2
    elif [ -n "${work:-}" ]; then
        rm -rf "$work"
    fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

startSession() {
    work=$(mktemp -d)
    # In sanitizer builds: the D-Bus library SDL loads keeps a buffer to the
    # end, even past SDL_Quit.
    echo "leak:libdbus-1.so" >"$work/lsan.supp"
    LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
    export LSAN_OPTIONS
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfbPid=$!
    pids="$pids $xvfbPid"
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids="$pids $!"
    # openbox is ready once it has claimed the screen.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    fail "openbox did not start"
}

findWindow() {
    timeout 10 xdotool search --sync --onlyvisible --name '^Funhaven$' | head -n1
}

shot() {
    "$IM/import" -window root "$1" || fail "no screenshot"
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
# $work/stdout. Sets roomPid and window.
startRoom() {
    program=$(realpath "$1")
    (cd "$2" && exec "$program") >"$work/stdout" 2>"$work/stderr" &
    roomPid=$!
    pids="$pids $roomPid"
    window=$(findWindow) || fail "the room opened no window"
}

# Waits for PID to end and sets status to its exit status.
waitExit() {
    timeout 10 sh -c "while kill -0 $1 2>/dev/null; do sleep 0.02; done" || fail "process $1 did not end"
    wait "$1"
    status=$?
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
    for _ in $(seq 50); do
        before=$(date +%H:%M)
        shot "$work/shot.png"
        if [ "$(date +%H:%M)" = "$before" ]; then
            if [ "$before" != "$rendered" ]; then
                { echo "clock $before:00"; cat "$1"; } >"$work/scenario"
                "$runner" "$work/scenario" "$2" "$work/render" || fail "headless render failed"
                maskPointer "$work/render/screen.png" "$work/render/masked.png"
                rendered=$before
            fi
            picture "$work/shot.png" "$work/picture.png"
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
    shot "$work/colour.png"
    px=$(($1 * 2))
    py=$(($2 * 2 + 32))
    "$IM/convert" "$work/colour.png" -format \
        "%[fx:round(255*p{$px,$py}.r)],%[fx:round(255*p{$px,$py}.g)],%[fx:round(255*p{$px,$py}.b)]" info:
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

# Xvfb alone, without a window manager, at SIZE (default 1280x1024).
startX() {
    work=$(mktemp -d)
    echo "leak:libdbus-1.so" >"$work/lsan.supp"
    LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
    export LSAN_OPTIONS
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfbPid=$!
    pids="$pids $xvfbPid"
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
}

# Starts openbox on the display (sets wmPid); with "wait", returns once it
# has claimed the screen.
startWindowManager() {
    openbox --sm-disable ${OPENBOX_DEBUG:+--debug} >>"$work/openbox.log" 2>&1 &
    wmPid=$!
    pids="$pids $wmPid"
    [ "${1:-}" = wait ] || return 0
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    fail "openbox did not start"
}

# Prints "X Y WIDTH HEIGHT" of a window on the screen, frame excluded.
windowGeometry() {
    xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width/ { w = $NF } /^ *Height/ { h = $NF } END { print x, y, w, h }'
}
