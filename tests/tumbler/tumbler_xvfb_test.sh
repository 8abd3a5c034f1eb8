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

# Waits for tumbler's window and for the keyboard focus on it.
waitForTumbler() {
    tumblerWindow=""
    waitUntil "$patience" visibleWindow '^tumbler$' "$prog" && tumblerWindow=$foundWindow
    [ -n "$tumblerWindow" ] || fail "tumbler opened no window: $(cat "$work/err.txt")"
    waitUntil "$patience" hasFocus "$tumblerWindow" || fail "tumbler's window never got the focus"
}

# The sixteen VGA colours the clown uses, and black.
printf '%s\n' '#000000' '#0000AA' '#00AA00' '#00AAAA' '#AA0000' '#AA00AA' '#AAAAAA' '#5555FF' \
    '#55FF55' '#55FFFF' '#FF5555' '#FF55FF' '#FFFF55' '#FFFFFF' >"$work/allowed"

# Takes a screenshot; true when it shows no colour but the clown's and
# black ($foreign lists the others), and the clown is there: most of its
# colours are.
clownAlone() {
    kill -0 "$prog" 2>/dev/null || fail "tumbler ended by itself: $(cat "$work/out.txt")"
    shot "$work/shot.ppm"
    $magick "$work/shot.ppm" -depth 8 -unique-colors txt:- | grep -o '#[0-9A-F]\{6\}' | sort -u >"$work/colours"
    foreign=$(grep -vxF -f "$work/allowed" "$work/colours" | tr '\n' ' ')
    [ -z "$foreign" ] && [ "$(wc -l <"$work/colours")" -ge 10 ]
}

waitForTumbler
# While the window manager puts the window up, its frame may show for a
# moment; once the clown is seen alone on black, every screenshot must be so.
waitUntil "$patience" clownAlone || fail "no clown alone on black on the screen${foreign:+; other colours: $foreign}"
for _ in 1 2 3 4 5; do
    clownAlone || fail "the clown is not alone on black${foreign:+; other colours: $foreign}"
done
size=$($magick "$work/shot.ppm" -format '%wx%h' info:)
[ "$size" = 1280x1024 ] || fail "screenshot is $size"

xdotool key space
waitExit "$prog"
[ "$status" = 0 ] || fail "exit status $status: $(tail -n 5 "$work/err.txt")"

"$tumbler" >/dev/null 2>"$work/err.txt" &
prog=$!
pids="$pids $prog"
# Once its window is up, tumbler has taken over the stop signals.
waitForTumbler
kill -TERM "$prog"
waitExit "$prog"
[ "$status" = 0 ] || fail "exit status $status after SIGTERM"
echo "PASS"
