#!/bin/sh
# Runs the real tumbler fullscreen on a private X server with a window
# manager, checks that the screen shows nothing but clown colours on black,
# ends it with a key and expects exit status 0; then once more, ended by
# SIGTERM, again with status 0.
set -u
tumbler=$1
magick=/usr/bin/convert   # ImageMagick; another convert may come first on PATH
. "$(dirname "$0")/../xvfb/session.sh"
startSession

"$tumbler" >"$work/out.txt" 2>"$work/err.txt" &
prog=$!
pids="$pids $prog"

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
waitExit "$prog"
[ "$status" = 0 ] || fail "exit status $status: $(tail -n 5 "$work/err.txt")"

"$tumbler" >/dev/null 2>&1 &
prog=$!
pids="$pids $prog"
sleep 1
kill -TERM "$prog"
waitExit "$prog"
[ "$status" = 0 ] || fail "exit status $status after SIGTERM"
echo "PASS"
