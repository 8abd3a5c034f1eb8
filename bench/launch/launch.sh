#!/bin/sh
# Start to first picture on the screen, for each way a session starts,
# beside an empty SDL window on the same display: PAIRS (default 15) pairs
# a shape, the two in turn, each on a fresh 1280x1024 X server. Prints the
# medians and the median of the ratios room / empty window, over the pairs
# where both showed a picture, and how many starts showed none in 10 s.
# Usage: launch.sh FUNROOM EMPTY_WINDOW FIRST_PICTURE
set -u
funroom=$(realpath "$1")
empty=$(realpath "$2")
firstPicture=$(realpath "$3")
pairs=${PAIRS:-15}
. "$(dirname "$0")/../../tests/xvfb/session.sh"
. "$(dirname "$0")/../../tests/xvfb/shapes_lib.sh"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Milliseconds to the first picture of PROGRAM in SHAPE.
timeOne() {
    freshX
    roomFolder
    case $1 in
        running) startWindowManager wait ;;
        together) startWindowManager ;;
    esac
    # Picture (350,264), the bottom shelf at 2x; also inside the 640x480
    # that an empty window gets in the middle without a window manager.
    (cd "$work/folder" && "$firstPicture" 700 560 "$2")
    # Run in a subshell of its own, which takes no part in the clean-up.
    stopX
}

printf '%-10s %12s %16s %8s %14s\n' shape "room, ms" "empty SDL, ms" ratio "no picture"
for shape in none together running; do
    : >/tmp/launch.$$.room; : >/tmp/launch.$$.empty; : >/tmp/launch.$$.ratio
    for _ in $(seq "$pairs"); do
        r=$(timeOne "$shape" "$funroom")
        e=$(timeOne "$shape" "$empty")
        echo "$r" | grep -v picture | tee -a /tmp/launch.$$.shown >>/tmp/launch.$$.room
        echo "$e" | grep -v picture >>/tmp/launch.$$.empty
        awk -v r="$r" -v e="$e" 'BEGIN { if (r + 0 > 0 && e + 0 > 0) printf "%.3f\n", r / e }' >>/tmp/launch.$$.ratio
    done
    printf '%-10s %12s %16s %8s %14s\n' "$shape" "$(median </tmp/launch.$$.room)" "$(median </tmp/launch.$$.empty)" \
        "$(median </tmp/launch.$$.ratio)" "$((pairs - $(wc -l </tmp/launch.$$.room))) + $((pairs - $(wc -l </tmp/launch.$$.empty)))"
done
shown=$(cat /tmp/launch.$$.shown 2>/dev/null)
rm -f /tmp/launch.$$.*
stopX
[ -n "$shown" ] || fail "the room never showed its picture"
