# Sourced by the tests here: a private X display with a window manager,
# torn down again however the test ends. After startSession, DISPLAY is set
# and $work is an empty temporary folder.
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
    [ -n "${work:-}" ] && rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

startSession() {
    work=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    pids="$pids $!"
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
