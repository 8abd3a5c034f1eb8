#!/bin/sh
# What waiting costs: the room with a full shelf under Xvfb, nobody
# touching it for SECONDS (default 118: the room ends itself 120 s after
# the last movement), beside an empty SDL window blocked
# in SDL_WaitEvent on the same kind of display: CPU of the program (all its
# threads) and of the X server, and how often the program woke up. Then how
# long the waiting room takes to answer a click on an entry without
# password: from the click being sent to the program's end.
# Usage: idle_cpu.sh FUNROOM EMPTY_WINDOW   (SECONDS from $IDLE_SECONDS,
# the clicks, default 3, from $IDLE_CLICKS)
set -u
seconds=${IDLE_SECONDS:-118}
funroom=$(realpath "$1")
empty=$(realpath "$2")
. "$(dirname "$0")/../../tests/xvfb/session.sh"
startSession
folder=$work/folder
makeShelf "$folder" 40

# Nanoseconds on a processor, and times gone to sleep (each one a wake-up
# later), summed over the threads.
cpuNanoseconds() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }
wakeUps() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'
}

printf '%-14s %10s %12s %14s\n' program "CPU %" "Xvfb CPU %" "wake-ups/min"
for program in "$funroom" "$empty"; do
    (cd "$folder" && exec "$program") >/dev/null 2>&1 &
    pid=$!
    pids="$pids $pid"
    sleep 2  # drawn, and the start-up over
    # A movement now: the idle time-out comes well after the measurement.
    xdotool mousemove 700 500 && sleep 0.5
    p0=$(cpuNanoseconds "$pid"); x0=$(cpuNanoseconds "$xvfbPid"); w0=$(wakeUps "$pid")
    sleep "$seconds"
    p1=$(cpuNanoseconds "$pid"); x1=$(cpuNanoseconds "$xvfbPid"); w1=$(wakeUps "$pid")
    kill -TERM "$pid" || fail "$(basename "$program") ended while it should wait"
    waitExit "$pid"
    awk -v name="$(basename "$program")" -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v w=$((w1 - w0)) -v d="$seconds" 'BEGIN {
        printf "%-14s %10.4f %12.4f %14.2f\n", name, 100 * p / 1e9 / d, 100 * x / 1e9 / d, 60 * w / d }'
done

printf '\n%-14s %18s\n' program "click to end, ms"
for _ in $(seq "${IDLE_CLICKS:-3}"); do
    startRoom "$funroom" "$folder"
    sleep 3  # long enough to be waiting at length
    xdotool mousemove 241 333  # picture (120,150): entry 2
    sleep 1.5
    start=$(date +%s%N)
    xdotool click 1
    while kill -0 "$roomPid" 2>/dev/null; do
        [ $(($(date +%s%N) - start)) -lt $((patience * 1000000000)) ] || fail "the click did not end the room"
        sleep 0.001
    done
    end=$(date +%s%N)
    waitExit "$roomPid"
    [ "$status" = 38 ] || fail "the click ended the room with status $status"
    awk -v ns=$((end - start)) 'BEGIN { printf "%-14s %18.1f\n", "funroom", ns / 1e6 }'
done
