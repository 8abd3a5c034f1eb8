#!/bin/sh
# Where nobody can see a window the room does not run: SDL's offscreen and
# dummy drivers count as no display, like an X display that is not there.
# Each ends at once with status 0 and the graphics message.
# Usage: no_display.sh FUNROOM
set -u
funroom=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
expected="Sorry, this program requires vga color"
for driver in offscreen dummy x11; do
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=$driver \
        timeout 10 sh -c 'cd "$1" && exec "$2"' - "$work" "$funroom" >"$work/out" 2>/dev/null
    status=$?
    [ "$status" = 0 ] || { echo "FAIL: $driver: status $status" >&2; exit 1; }
    [ "$(cat "$work/out")" = "$expected" ] || { echo "FAIL: $driver: printed '$(cat "$work/out")'" >&2; exit 1; }
    [ "$(tail -c1 "$work/out" | od -An -c | tr -d ' ')" = r ] || { echo "FAIL: $driver: a line break after the message" >&2; exit 1; }
done
# Standard output may be a pipe nobody reads any more: the message is lost,
# the exit status is not.
status=$(python3 -c '
import os, subprocess, sys
r, w = os.pipe()
os.close(r)
env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
print(subprocess.run([sys.argv[1]], stdout=w, stderr=subprocess.DEVNULL, cwd=sys.argv[2], env=env, timeout=10).returncode)
' "$funroom" "$work")
[ "$status" = 0 ] || { echo "FAIL: closed standard output: status $status" >&2; exit 1; }
echo PASS
