#!/bin/sh
# Runs the real tumbler fullscreen on a private X server with a window
# manager, checks that the screen shows nothing but clown colours on black,
# ends it with a key and expects exit status 0; then once more, ended by
# SIGTERM, again with status 0.
set -u
tumbler=$1
magick=/usr/bin/convert   # ImageMagick; another convert may come first on PATH
work=$(mktemp -d)
xvfb= wm= prog=

cleanup() {
    for pid in $prog $wm $xvfb; do kill "$pid" 2>/dev/null; done
    for pid in $prog $wm $xvfb; do wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() { echo "FAIL: $*"; exit 1; }

Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY

openbox >"$work/openbox.log" 2>&1 &
wm=$!
sleep 1

# In sanitizer builds: the D-Bus library SDL loads keeps a buffer to the end.
echo "leak:libdbus-1.so" >"$work/lsan.supp"
LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS

"$tumbler" >"$work/out.txt" 2>"$work/err.txt" &
prog=$!

# The sixteen VGA colours the clown uses, and black.
allowed="#000000 #0000AA #00AA00 #00AAAA #AA0000 #AA00AA #AAAAAA #5555FF
#55FF55 #55FFFF #FF5555 #FF55FF #FFFF55 #FFFFFF"
seen=0
for _ in $(seq 40); do
    sleep 0.25
    kill -0 "$prog" 2>/dev/null || fail "tumbler ended by itself: $(cat "$work/out.txt")"
    /usr/bin/import -window root "$work/shot.png" 2>/dev/null || continue
    $magick "$work/shot.png" -depth 8 -unique-colors txt:- | grep -o '#[0-9A-F]\{6\}' | sort -u >"$work/colours"
    for colour in $(cat "$work/colours"); do
        echo "$allowed" | grep -q -- "$colour" || fail "colour $colour on the screen"
    done
    # The clown is there once most of its colours are.
    if [ "$(wc -l <"$work/colours")" -ge 10 ]; then seen=1; break; fi
done
[ "$seen" = 1 ] || fail "no clown on the screen"
size=$($magick "$work/shot.png" -format '%wx%h' info:)
[ "$size" = 1280x1024 ] || fail "screenshot is $size"

xdotool key space
for _ in $(seq 50); do kill -0 "$prog" 2>/dev/null || break; sleep 0.1; done
kill -0 "$prog" 2>/dev/null && fail "tumbler did not end on a key"
wait "$prog"
status=$?
prog=
[ "$status" = 0 ] || fail "exit status $status: $(tail -n 5 "$work/err.txt")"

"$tumbler" >/dev/null 2>&1 &
prog=$!
sleep 1
kill -TERM "$prog"
for _ in $(seq 50); do kill -0 "$prog" 2>/dev/null || break; sleep 0.1; done
kill -0 "$prog" 2>/dev/null && fail "tumbler did not end on SIGTERM"
wait "$prog"
status=$?
prog=
[ "$status" = 0 ] || fail "exit status $status after SIGTERM"
echo "PASS"
