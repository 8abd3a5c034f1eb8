#!/bin/sh
# What the session's wall adds to its start: funhaven-wall making the list
# for a shelf of ENTRIES programs (40 by default: the first installed
# programs of /usr/bin, each its own entry) and putting the wall up, beside
# the same command without it; the median of RUNS each.
# Usage: wall_start.sh WALL_PROGRAM   (RUNS: 11)
set -eu
wall=$1
entries=${ENTRIES:-40}
runs=${RUNS:-11}
work=$(mktemp -d "${TMPDIR:-/tmp}/wall-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
# Interrupted (Ctrl-C, a timeout's SIGTERM), it still removes its folder.
trap 'exit 1' INT TERM HUP
shelf=$work/shelf
mkdir -p "$shelf"
: >"$shelf/QF_HAVEN.DAT"
n=0
for program in /usr/bin/*; do
    [ "$n" -lt "$entries" ] || break
    [ -f "$program" ] && [ -x "$program" ] || continue
    n=$((n + 1))
    mkdir -p "$shelf/APPS/E$n"
    printf '#funhaven-exec 1\n%s\n' "${program##*/}" >"$shelf/APPS/E$n/E$n.RUN"
    echo "APPS/E$n E$n.RUN * E$n X.ICO" >>"$shelf/QF_HAVEN.DAT"
done

now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.0f", v[int((NR + 1) / 2)] / 1000000 }'; }
timed() {
    i=0
    while [ "$i" -lt "$runs" ]; do
        start=$(now)
        "$@" >/dev/null 2>&1
        end=$(now)
        echo $((end - start))
        i=$((i + 1))
    done | median
}
allowed=$("$wall" --shelf "$shelf" --list | grep -c '^allowed ')
echo "the wall for $n entries ($allowed programs allowed): $(timed "$wall" --shelf "$shelf" -- /bin/sh -c :) ms"
echo "the same command without it:                 $(timed /bin/sh -c :) ms"
