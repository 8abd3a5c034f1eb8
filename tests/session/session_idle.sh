#!/bin/sh
# Two minutes without pointer movement, without waiting two minutes: the
# installed tree's room is replaced by a stand-in that, the first time, runs
# the room on the headless backend's clocks with nobody touching the pointer
# and ends as that room ends; after that it runs the real room. funhaven
# plays the clown, and the room comes back when the clown is stopped. Then
# the session is told to stop, as a display manager does at a logout.
# Usage: session_idle.sh BUILD_DIR FUNROOM_RUN
set -u
build=$1
runner=$(realpath "$2")
. "$(dirname "$0")/../xvfb/session.sh"
. "$(dirname "$0")/session_lib.sh"
root=$work/root
installTree "$build" "$root"
bin=$root/usr/local/bin
# The session's wall lets its own folder's helpers run: the real room and
# the runner wait there, and the stand-in needs nothing but the shell.
helpers=$root/usr/local/libexec/funhaven
mv "$bin/funroom" "$helpers/funroom.real"
cp "$runner" "$helpers/funroom_run"
echo "at 1 move 300 300" >"$work/still.scenario"
mkdir "$work/headless"
cat >"$bin/funroom" <<STANDIN
#!/bin/sh
[ -e "$work/idled" ] && exec "$helpers/funroom.real"
: >"$work/idled"
"$helpers/funroom_run" "$work/still.scenario" . "$work/headless" || exit 99
read -r status <"$work/headless/status.txt"
exit \$status
STANDIN
chmod +x "$bin/funroom"

shelf=$work/shelf
mkdir -p "$shelf"
echo "APPS/A A.EXE * A X.ICO" >"$shelf/QF_HAVEN.DAT"
startX
loginSession "$root"
waitWindow tumbler >/dev/null || fail "no clown after the room ended idle"
[ -z "$(roomWindow)" ] || fail "the room shows together with the clown"
# A child's click ends the clown once its window takes input.
for _ in $(seq 20); do
    [ -z "$(xdotool search --onlyvisible --class tumbler 2>/dev/null)" ] && break
    xdotool mousemove 640 512 click 1
    sleep 0.3
done
waitRoom "after the clown"

kill -TERM "$sessionPid"
waitExit "$sessionPid"
[ "$status" = 0 ] || fail "told to stop, the session ended with status $status"
grep -q "told to stop" "$log" || fail "the log does not say the session was told to stop"
grep -q "the room" "$log" && fail "a stop was logged as a fault of the room"
echo PASS
