#!/bin/sh
# CPU time of tumbler over a stretch of animation on a private X server
# (fullscreen 1280x1024 under openbox), from /proc/PID/stat utime + stime.
# Usage: tumbler_cpu.sh path/to/tumbler [seconds, default 30]
set -u
tumbler=$1
seconds=${2:-30}
. "$(dirname "$0")/../../tests/xvfb/session.sh"
startSession

"$tumbler" >/dev/null 2>&1 &
prog=$!
pids="$pids $prog"
sleep 2   # past start-up

cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
t0=$(cpu "$prog"); x0=$(cpu "$xvfbPid"); s0=$(date +%s.%N)
sleep "$seconds"
t1=$(cpu "$prog"); x1=$(cpu "$xvfbPid"); s1=$(date +%s.%N)
kill -0 "$prog" 2>/dev/null || fail "tumbler ended while it should animate"

awk -v t="$((t1 - t0))" -v x="$((x1 - x0))" -v hz="$hz" -v s0="$s0" -v s1="$s1" 'BEGIN {
    wall = s1 - s0
    printf "tumbler: %.2f s CPU in %.1f s = %.2f %% of one core (goal < 1 %%)\n", t / hz, wall, 100 * t / hz / wall
    printf "Xvfb:    %.2f s CPU = %.2f %% of one core\n", x / hz, 100 * x / hz / wall
}'
