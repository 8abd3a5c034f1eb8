#!/bin/sh
# CPU time of the waiting room under Xvfb, over SECONDS (default 30) of
# nobody touching it, for each program given: utime + stime of the program
# and of the X server, and how often the program gave up the processor.
# Then how long the waiting room takes to answer a click on an entry
# without password: from the click being sent to the program's end.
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

printf '\n%-22s %18s\n' program "click to end, ms"
for program in "$@"; do
    startRoom "$program" "$folder"
    sleep 3  # long enough to be waiting at length
    xdotool mousemove 241 333  # picture (120,150): entry 2
    sleep 1
    start=$(date +%s%N)
    xdotool click 1
    while kill -0 "$roomPid" 2>/dev/null; do sleep 0.001; done
    end=$(date +%s%N)
    waitExit "$roomPid"
    [ "$status" = 38 ] || fail "the click ended the room with status $status"
    awk -v name="$(basename "$program")" -v ns=$((end - start)) 'BEGIN { printf "%-22s %18.1f\n", name, ns / 1e6 }'
done
