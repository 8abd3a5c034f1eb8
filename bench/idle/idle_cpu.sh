#!/bin/sh
# CPU time of the waiting room under Xvfb, over SECONDS (default 30) of
# nobody touching it, for each program given: utime + stime of the program
# and of the X server, and how often the program gave up the processor.
# Usage: idle_cpu.sh FUNROOM [OTHER-FUNROOM...]   (SECONDS from $IDLE_SECONDS)
set -u
seconds=${IDLE_SECONDS:-30}
. "$(dirname "$0")/../../tests/xvfb/session.sh"
startSession
folder=$work/folder
mkdir "$folder"
: >"$folder/QF_HAVEN.DAT"
for i in $(seq 0 39); do
    makeIcon "$folder/$i.ico" "$i"
    echo "first P$i.EXE * fourth $i.ico" >>"$folder/QF_HAVEN.DAT"
done
ticks=$(getconf CLK_TCK)

cpuTicks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status"; }

printf '%-22s %12s %12s %14s\n' program "CPU %" "Xvfb CPU %" "wake-ups/s"
for program in "$@"; do
    startRoom "$program" "$folder"
    sleep 2  # the room drawn and the start-up over
    room0=$(cpuTicks "$roomPid"); x0=$(cpuTicks "$xvfbPid"); s0=$(switches "$roomPid")
    sleep "$seconds"
    room1=$(cpuTicks "$roomPid"); x1=$(cpuTicks "$xvfbPid"); s1=$(switches "$roomPid")
    kill -TERM "$roomPid"
    waitExit "$roomPid"
    awk -v name="$(basename "$program")" -v r=$((room1 - room0)) -v x=$((x1 - x0)) \
        -v s=$((s1 - s0)) -v t="$ticks" -v d="$seconds" 'BEGIN {
        printf "%-22s %12.2f %12.2f %14.0f\n", name, 100 * r / t / d, 100 * x / t / d, s / d }'
done
