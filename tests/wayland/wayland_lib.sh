# Sourced by the Wayland session's tests after ../xvfb/session.sh, each by
# its own path: an installed tree, and its Wayland session started under a
# headless sway as a real child account (as root) or as this account,
# driven with swaymsg and the tests' pointer and keyboard ($pointerTool,
# which gives the headless seat both) and seen with grim; torn down however
# the test ends. Skips (77) where sway or grim is missing.
#   loginWayland ROOT [ARG...]  runs the Exec of ROOT's Wayland session file
#                           as the child; sets sessionPid; waits for sway
#   compositorUp            true once a compositor answers (the newest)
#   startPointer            the tests' pointer in the newest compositor
#   asKid CMD...            CMD as the child, inside the session's compositor
#   views                   one line a window: PID SHELL APP FULLSCREEN X Y W H FOCUSED
#   waitRoomView / waitNoRoomView   the room's window shows / is gone
#   waitView APP            prints the line of a window of APP (app id or class)
#   outputSize W H          sets the headless output's size
#   clickAt X Y / clickSlot N   a click at an output position / on shelf slot N
#   keys COMBO              a key combination ("alt F4", keysym names)
#   waitLog TEXT            the log gets a line holding TEXT

command -v newWork >/dev/null 2>&1 || { echo "wayland_lib.sh: source ../xvfb/session.sh first" >&2; exit 2; }
for tool in sway swaymsg grim python3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "needs $tool (Debian: sway, grim): skipped"; exit 77; }
done
newWork
chmod 755 "$work"
# Under the sanitizers: SDL's Wayland backend and the libraries it loads and
# unloads keep buffers to the end, in frames with no name to suppress; leaks
# of the room's own are the X and headless tests' to catch.
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}detect_leaks=0"
export LSAN_OPTIONS
kidHome=$work/kidhome
kidRun=$work/kidrun
log=$kidHome/.local/state/funhaven/funhaven.log
failLog=$log
mkdir -p "$kidHome" "$kidRun"
chmod 700 "$kidRun"
# A compositor killed before it removed its X display's lock (SIGKILL, a
# second SIGTERM while it closes) leaves it in /tmp: what the account's dead
# servers left is removed, as the X server itself removes a stale lock.
dropStaleLocks() {
    for lock in /tmp/.X*-lock; do
        [ "$(stat -c %u "$lock" 2>/dev/null)" = "$kidUid" ] || continue
        pid=$(tr -dc 0-9 <"$lock")
        [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null && continue
        display=${lock#/tmp/.X}
        rm -f "$lock" "/tmp/.X11-unix/X${display%-lock}"
    done
}
# sway refuses to run as root: as root the session is a child account's,
# made here and removed again.
if [ "$(id -u)" = 0 ]; then
    command -v useradd >/dev/null && command -v runuser >/dev/null || { echo "needs useradd and runuser: skipped"; exit 77; }
    kid=fhwkid$$
    useradd -M -d "$kidHome" "$kid" || fail "the child's account could not be made"
    kidUid=$(id -u "$kid")
    chown "$kid:" "$kidHome" "$kidRun"
    kidGone() { ! pgrep -u "$kid" >/dev/null; }
    trap 'pkill -u "$kid" 2>/dev/null; waitUntil 10 kidGone || pkill -KILL -u "$kid"; waitUntil 10 kidGone
        dropStaleLocks; userdel "$kid" 2>/dev/null; cleanup' EXIT
    asAccount() { runuser -u "$kid" -- "$@"; }
else
    kid=$(id -un) kidUid=$(id -u)
    asAccount() { "$@"; }
    # The session is a grandchild of the test here (asAccount runs in a
    # subshell): end whatever of this test's tree is still running.
    ownGone() { ! pgrep -u "$kid" -f -- "$work/" >/dev/null; }
    trap 'pkill -u "$kid" -f -- "$work/"; waitUntil 10 ownGone || pkill -KILL -u "$kid" -f -- "$work/"
        waitUntil 10 ownGone; dropStaleLocks; cleanup' EXIT
fi

installTree() {
    DESTDIR=$2 cmake --install "$1" --prefix /usr/local >"$work/install.log" 2>&1 ||
        { cat "$work/install.log" >&2; fail "cmake --install failed"; }
}

# What a display manager does for the session: the session file's command,
# in the child's own environment, on the headless backend.
loginWayland() {
    sessionRoot=$1
    shift
    exec_line=$(sed -n 's/^Exec=//p' "$sessionRoot/usr/local/share/wayland-sessions/funhaven-wayland.desktop")
    [ -n "$exec_line" ] || fail "the Wayland session file has no Exec line"
    asAccount env -i HOME="$kidHome" PATH=/usr/local/bin:/usr/bin:/bin XDG_RUNTIME_DIR="$kidRun" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 FUNHAVEN_SHELF="${shelf:-}" \
        ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} ${FUNHAVEN_REST_TAG:+FUNHAVEN_REST_TAG="$FUNHAVEN_REST_TAG"} \
        "$sessionRoot$exec_line" "$@" >"$work/session.out" 2>&1 &
    sessionPid=$!
    pids="$sessionPid $pids"
    waitUntil "$patience" compositorUp || fail "sway did not start: $(tail -n 3 "$work/session.out")"
    startPointer
}

startPointer() {
    exec 7>&-
    rm -f "$work/pointer.in"
    mkfifo "$work/pointer.in"
    asKid "$pointerTool" <"$work/pointer.in" >"$work/pointer.out" 2>&1 &
    pids="$pids $!"
    exec 7>"$work/pointer.in"
    waitUntil 10 pointerSaid 1 || fail "the tests' pointer did not start: $(cat "$work/pointer.out")"
}

pointerSaid() { [ "$(grep -c '^ok$' "$work/pointer.out")" -ge "$1" ]; }

# One line to the tests' pointer, sent once it says so.
pointer() {
    said=$(grep -c '^ok$' "$work/pointer.out")
    echo "$*" >&7
    waitUntil 10 pointerSaid $((said + 1)) || fail "the tests' pointer did not take '$*': $(tail -n 2 "$work/pointer.out")"
}
pointerTo() { pointer move "$1" "$2" "$outputWidth" "$outputHeight"; }

# The newest compositor's sockets, which a restarted one changes.
compositorUp() {
    swaySocket=$(ls -t "$kidRun"/sway-ipc.*.sock 2>/dev/null | head -n1)
    waylandName=$(cd "$kidRun" && ls -t wayland-[0-9]* 2>/dev/null | grep -v lock | head -n1)
    [ -n "$swaySocket" ] && [ -n "$waylandName" ] && asKid swaymsg -t get_version >/dev/null 2>&1
}

asKid() {
    asAccount env XDG_RUNTIME_DIR="$kidRun" WAYLAND_DISPLAY="$waylandName" SWAYSOCK="$swaySocket" "$@"
}

views() {
    asKid swaymsg -r -t get_tree 2>/dev/null | python3 -c '
import json, sys
def walk(node):
    if node.get("pid"):
        app = node.get("app_id") or (node.get("window_properties") or {}).get("class") or "-"
        r = node["rect"]
        print(node["pid"], node.get("shell"), app, node["fullscreen_mode"], r["x"], r["y"], r["width"], r["height"],
              "focused" if node.get("focused") else "-")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
try:
    walk(json.load(sys.stdin))
except ValueError:
    pass'
}

viewOf() { foundView=$(views | awk -v app="$1" '$3 == app' | head -n1); [ -n "$foundView" ]; }
noViewOf() { ! viewOf "$1"; }
waitView() { waitUntil "$patience" viewOf "$1" && echo "$foundView"; }
waitRoomView() { waitUntil "$patience" viewOf funroom || fail "the room did not show ($1); windows: $(views | tr '\n' ';')"; }
waitNoRoomView() { waitUntil "$patience" noViewOf funroom || fail "the room stayed ($1)"; }

outputWidth=1280
outputHeight=720
outputName() { asKid swaymsg -r -t get_outputs | python3 -c 'import json, sys; print(json.load(sys.stdin)[0]["name"])'; }
outputSize() {
    asKid swaymsg output "$(outputName)" mode "$1x$2" >/dev/null || fail "the output cannot take $1x$2"
    outputWidth=$1
    outputHeight=$2
}

# Where the room puts its picture on the output (the whole-number scales
# only: the sizes these tests choose).
placement() {
    scale=$((outputWidth / 640 < outputHeight / 480 ? outputWidth / 640 : outputHeight / 480))
    left=$(((outputWidth - 640 * scale) / 2))
    top=$(((outputHeight - 480 * scale) / 2))
}

clickAt() {
    pointerTo "$1" "$2"
    sleep 0.3
    pointer press
    sleep 0.15
    pointer release
}

clickSlot() {
    placement
    x=$((left + (47 + $1 % 10 * 33 + 16) * scale))
    y=$((top + (130 + $1 / 10 * 40 + 18) * scale))
    # A move first, seen as activity; the press follows on a still pointer.
    pointerTo $((x - 1)) "$y"
    clickAt "$x" "$y"
}

# "ctrl alt BackSpace": the keys pressed in order, released in reverse,
# on the tests' one keyboard.
keys() { pointer keys "$1"; }

# The screenshot and the picture inside it, for waitForRender.
shot() {
    asKid grim -t ppm - >"$1" 2>"$work/grim.log" || fail "no screenshot: $(cat "$work/grim.log")"
}
picture() {
    placement
    "$IM/convert" "$1" -crop "$((640 * scale))x$((480 * scale))+$left+$top" +repage -sample "640x480!" "$2"
}

logSays() { grep -q -- "$1" "$log" 2>/dev/null; }
waitLog() { waitUntil "$patience" logSays "$1" || fail "the log never said '$1'"; }
