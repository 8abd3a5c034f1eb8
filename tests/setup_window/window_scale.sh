#!/bin/sh
# The setup window maximised on a 1920x1080 screen shows the room at twice
# its size, and a click on slot 5's picture there chooses slot 5: Delete and
# Save then take Planes, and only Planes, off the demo shelf.
# Usage: window_scale.sh OPEN_WINDOW QFSETUP FIND_ROOM FUNROOM_RUN DEMO
set -u
openWindow=$1
qfsetup=$2
findRoom=$3
runner=$4
demo=$5
. "$(dirname "$0")/../xvfb/session.sh"
startX 1920x1080
startWindowManager wait

shelf=$work/shelf
cp -r "$demo" "$shelf"
rm -rf "$shelf/art" "$shelf/tools" "$shelf"/*.md "$shelf"/*.sh "$shelf"/CMakeLists.txt
mkdir -p "$work/home" "$work/tmp"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" GSETTINGS_BACKEND=memory GTK_A11Y=none NO_AT_BRIDGE=1
export TMPDIR="$work/tmp"
"$qfsetup" --shelf "$shelf" list >"$work/before.txt" || fail "qfsetup list failed on the demo shelf"

"$openWindow" "$shelf" >"$work/window.out" 2>"$work/window.err" &
windowPid=$!
pids="$pids $windowPid"
waitUntil "$patience" visibleWindow '^Funhaven setup$' || fail "the setup window did not open: $(cat "$work/window.err")"
window=$foundWindow
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz || fail "the window could not be maximised"

mkdir "$work/render"
printf 'clock 10:10\nat 0 close\n' >"$work/scenario"
"$runner" "$work/scenario" "$shelf" "$work/render" || fail "headless render failed"
atScale2() {
    shot "$work/shot.png"
    found=$("$findRoom" "$work/shot.png" "$work/render/screen.png") || return 1
    [ "${found##* }" = 2 ]
}
waitUntil "$patience" atScale2 || fail "no room at twice its size in the maximised window: $found"
set -- $found
echo "room found at $found"
# Slot 5's picture: 32x32 from (180, 134) in the room.
xdotool mousemove $(($1 + 196 * 2)) $(($2 + 150 * 2)) click 1
sleep 0.3
xdotool key --delay 80 Delete ctrl+s
saved() { ! cmp -s "$demo/QF_HAVEN.DAT" "$shelf/QF_HAVEN.DAT"; }
waitUntil "$patience" saved || fail "nothing saved: $(cat "$work/window.err")"
"$qfsetup" --shelf "$shelf" list >"$work/after.txt" || fail "qfsetup list failed after saving"
titles() { awk 'NR > 1 { print $2 }' "$1"; }
titles "$work/before.txt" | grep -vx Planes >"$work/expected"
titles "$work/after.txt" >"$work/got"
diff "$work/expected" "$work/got" >"$work/diff" || fail "the click did not take slot 5 (Planes): $(cat "$work/diff")"
xdotool key --delay 80 ctrl+w
waitExit "$windowPid"
[ "$status" = 0 ] || fail "the window ended with status $status: $(cat "$work/window.err")"
echo PASS
