#!/bin/sh
# Runs the start-up script against a fake room that ends with a scripted
# series of statuses, a fake tumbler, a fake sleep and stand-in programs,
# and compares what happened with what should.
# Usage: funhaven_test.sh STARTUP_SCRIPT
set -u
script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
fails=0
fail() { printf 'FAIL: %s\n' "$*"; fails=$((fails + 1)); }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
work="$root/a b"    # a space in every path the script sees
mkdir -p "$work/bin"
export LOG="$work/log" STATUSES="$work/statuses" CALLS="$work/calls"

stub() { # stub FILE BODY: an executable sh script
    mkdir -p "$(dirname "$1")"
    printf '#!/bin/sh\n%s\n' "$2" > "$1"
    chmod +x "$1"
}
# The room: logs where it runs, then ends with the next status of the
# series; once the series is used up it ends with 0, which stops a correct
# script, and logs that it was called too often.
stub "$work/bin/funroom" '
n=$(($(cat "$CALLS") + 1)); echo "$n" > "$CALLS"
status=$(sed -n "${n}p" "$STATUSES")
if [ -z "$status" ]; then echo "room again after the last status" >> "$LOG"; exit 0; fi
echo "room in $PWD" >> "$LOG"
exit "$status"'
stub "$work/bin/tumbler" 'echo tumbler >> "$LOG"'
stub "$work/bin/sleep" 'echo "pause $*" >> "$LOG"'
ran='echo "ran $(basename "$0") in $PWD" >> "$LOG"'

# A full shelf: line k runs APPS/Pk/Pk.EXE unless it is one of the special
# lines below (the status that picks line k is 41 - k).
full=$work/full
mkdir -p "$full/APPS/sub" "$root/abs"
k=1
while [ "$k" -le 40 ]; do
    stub "$full/APPS/P$k/P$k.EXE" "$ran"
    echo "APPS/P$k P$k.EXE * Title$k ICONS/X.ICO" >> "$work/lines"
    k=$((k + 1))
done
stub "$full/APPS/sub/P4.EXE" "$ran"
stub "$full/SHELL/COMMAND.COM" "$ran"
stub "$full/SHELL/command.com" "$ran"
stub "$full/APPS/P6/FAIL.EXE" "$ran; exit 3"
stub "$root/abs/ABS.EXE" "$ran"    # a list token cannot hold a space
LC_ALL=C awk -v abs="$root/abs" '
    NR == 2  { $0 = "APPS/NONE GONE.EXE * Gone ICONS/X.ICO" }
    NR == 3  { $0 = "APPS/P3 ../P1/P1.EXE * Up ICONS/X.ICO" }
    NR == 4  { $0 = "APPS sub/P4.EXE * Down ICONS/X.ICO" }
    NR == 5  { $0 = "SHELL COMMAND.COM \347\362\357\367\356 Shell ICONS/X.ICO" }
    NR == 6  { $0 = "APPS/P6 FAIL.EXE * Fails ICONS/X.ICO" }
    NR == 7  { $0 = "APPS/P7 $(touch${IFS}PWNED)`touch${IFS}PWNED` * Sneaky ICONS/X.ICO" }
    NR == 8  { $0 = $0 "\r" }
    NR == 9  { $0 = "SHELL command.com * Lower ICONS/X.ICO" }
    NR == 10 { $0 = abs " ABS.EXE * Abs ICONS/X.ICO" }
    NR == 11 { $0 = "APPS/* P11.EXE * Glob ICONS/X.ICO" }
    NR == 12 { $0 = "APPS/P12\tP12.EXE\t*\tTabs\tICONS/X.ICO" }
    NR == 13 { $0 = "APPS/P13 .. * Dots ICONS/X.ICO" }
    { print }' "$work/lines" > "$full/QF_HAVEN.DAT"
# A shelf of two entries, for statuses that name no line.
short=$work/short
mkdir -p "$short"
head -n 2 "$work/lines" > "$short/QF_HAVEN.DAT"

# name | shelf | statuses | what should happen, one event after another
# (@ stands for the shelf's folder, ~ for the test's own; "end N" is the script's own status).
while IFS='|' read -r name shelf statuses want; do
    [ -n "$name" ] || continue
    dir=$work/$shelf
    : > "$LOG"
    echo 0 > "$CALLS"
    printf '%s\n' $statuses > "$STATUSES"
    (cd "$work" && PATH="$work/bin:$PATH" FUNHAVEN_DIR="$dir" FUNROOM=funroom TUMBLER=tumbler \
        FUNHAVEN_PAUSE=2 sh "$script" 2> "$work/stderr")
    echo "end $?" >> "$LOG"
    got=$(sed -e "s|$dir|@|g" -e "s|$root|~|g" "$LOG" | tr '\n' ';')
    want="$want;"
    [ "$got" = "$want" ] || { fail "$name"; printf '  want %s\n  got  %s\n' "$want" "$got"; sed 's/^/  /' "$work/stderr"; }
done <<'CASES'
status 0 ends at once|full|0|room in @;end 0
top shelf's first slot runs line 1|full|40 0|room in @;ran P1.EXE in @/APPS/P1;room in @;end 0
bottom shelf's tenth slot runs line 40|full|1 0|room in @;ran P40.EXE in @/APPS/P40;room in @;end 0
choices follow one another|full|26 39 1 0|room in @;ran P15.EXE in @/APPS/P15;room in @;pause 2;room in @;ran P40.EXE in @/APPS/P40;room in @;end 0
idle brings tumbler, then the room|full|41 41 0|room in @;tumbler;room in @;tumbler;room in @;end 0
COMMAND.COM ends without running it|full|36 40|room in @;end 0
command.com in lower case is an ordinary program|full|32 0|room in @;ran command.com in @/SHELL;room in @;end 0
missing program pauses, room comes back|full|39 0|room in @;pause 2;room in @;end 0
program name climbing up is refused|full|38 0|room in @;pause 2;room in @;end 0
program name with a slash is refused|full|37 0|room in @;pause 2;room in @;end 0
program name .. is refused|full|28 0|room in @;pause 2;room in @;end 0
failing program pauses, room comes back|full|35 0|room in @;ran FAIL.EXE in @/APPS/P6;pause 2;room in @;end 0
list text is never run by the shell|full|34 0|room in @;pause 2;room in @;end 0
carriage return before the line feed is dropped|full|33 0|room in @;ran P8.EXE in @/APPS/P8;room in @;end 0
absolute folder|full|31 0|room in @;ran ABS.EXE in ~/abs;room in @;end 0
folder is not globbed|full|30 0|room in @;pause 2;room in @;end 0
tabs separate tokens|full|29 0|room in @;ran P12.EXE in @/APPS/P12;room in @;end 0
status naming no line pauses|short|1 0|room in @;pause 2;room in @;end 0
unknown status ends|full|99|room in @;end 99
CASES
[ -z "$(find "$root" -name PWNED)" ] || fail "a list token was run as a command"

# A room that cannot be started ends the script instead of spinning.
: > "$LOG"
(cd "$work" && PATH="$work/bin:$PATH" FUNHAVEN_DIR="$full" FUNROOM="$work/none/funroom" sh "$script" 2> /dev/null)
rc=$?
[ "$rc" -eq 127 ] || fail "missing room: status $rc, want 127"
[ ! -s "$LOG" ] || fail "missing room: something ran: $(cat "$LOG")"

[ "$fails" -eq 0 ] && echo "start-up script ok"
[ "$fails" -eq 0 ]
