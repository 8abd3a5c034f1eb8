#!/bin/sh
# The room on common screens: on 1366x768 a whole-number scale would leave
# more than a fifth of the height black, so the picture fills the height
# (1024x768, smoothed down from 2x); 1920x1080 keeps 2x with thin bars.
# The picture matches the headless render, and a click on the first and
# the last slot of each shelf chooses that entry.
# Usage: room_sizes.sh FUNROOM FUNROOM_RUN TUMBLER X11_POKE CLOSE_WINDOW
set -u
funroom=$1
runner=$2
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/shapes_lib.sh"

fullShelf() {
    mkdir -p "$work/folder"
    : >"$work/folder/QF_HAVEN.DAT"
    for i in $(seq 0 39); do
        makeIcon "$work/folder/$i.ico" "$i"
        echo "first P$i.EXE * fourth $i.ico" >>"$work/folder/QF_HAVEN.DAT"
    done
    echo "limit 1" >"$work/room.scenario"
}

# SIZE, the picture's place in it (left top width height), and the most
# the shown picture, brought back to 640x480, may differ from the render
# (root mean square, 0-1).
while read -r size left top width height tolerance; do
    freshX "$size"
    startWindowManager wait
    fullShelf
    picture() { "$IM/convert" "$1" -crop "${width}x${height}+${left}+${top}" +repage -sample 640x480! "$2"; }
    for row in 0 1 2 3; do
        for column in 0 9; do
            startProgram "$funroom"
            findWindow >/dev/null || fail "$size: the room opened no window"
            # The room puts the pointer at the picture's centre as it starts.
            centre="x:$((left + 641 * width / 1280)) y:$((top + 481 * height / 960))"
            for _ in $(seq 100); do
                [ "$(xdotool getmouselocation | cut -d' ' -f1,2)" = "$centre" ] && break
                sleep 0.02
            done
            x=$((47 + 33 * column + 16))
            y=$((130 + 40 * row + 18))
            if [ "$row$column" = 00 ]; then
                # Once per size: the picture itself, the arrow out of the way.
                xdotool mousemove 0 0
                pointerMask="0,0 12,19"
                sleep 0.5
                shot "$work/shot.png"
                picture "$work/shot.png" "$work/picture.png"
                mkdir -p "$work/render"
                { echo "clock $(date +%H:%M):00"; cat "$work/room.scenario"; } >"$work/scenario"
                "$runner" "$work/scenario" "$work/folder" "$work/render" >/dev/null || fail "headless render failed"
                maskPointer "$work/picture.png" "$work/picture.png"
                maskPointer "$work/render/screen.png" "$work/render/masked.png"
                rmse=$("$IM/compare" -metric RMSE "$work/picture.png" "$work/render/masked.png" null: 2>&1 |
                    sed 's/.*(\(.*\))/\1/')
                awk -v d="$rmse" -v t="$tolerance" 'BEGIN { exit !(d <= t) }' ||
                    fail "$size: the shown picture differs from the render by $rmse (at most $tolerance)"
                # The bars beside and above the picture are black.
                bars=$("$IM/convert" "$work/shot.png" -crop "${left}x1+0+$((top + height / 2))" +repage \
                    -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
                [ "$left" = 0 ] || [ "$bars" = 0 ] || fail "$size: the bar left of the picture is not black"
            fi
            xdotool mousemove $((left + (2 * x + 1) * width / 1280)) $((top + (2 * y + 1) * height / 960)) sleep 0.2 click 1
            waitExit "$progPid"
            wanted=$((40 - (row * 10 + column)))
            [ "$status" = "$wanted" ] || fail "$size: a click on slot $column of shelf $((row + 1)) gave $status, wanted $wanted"
        done
    done
done <<'SIZES'
1366x768 171 0 1024 768 0.04
1920x1080 320 60 1280 960 0
SIZES
stopX
echo PASS
