#!/bin/sh
# Wall time of qfsetup as a parent uses it:
#   1. add of 40 programs (one qfsetup run each, icons from the themes),
#   2. preview of the full shelf,
#   3. list --installed over a few hundred desktop entries.
# Usage: setup_bench.sh QFSETUP   (ENTRIES: how many desktop entries, 300)
set -eu
qfsetup=$1
entries=${ENTRIES:-300}
work=$(mktemp -d "${TMPDIR:-/tmp}/qfsetup-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
# Interrupted (Ctrl-C, a timeout's SIGTERM), it still removes its folder.
trap 'exit 1' INT TERM HUP
shelf=$work/shelf
now() { date +%s.%N; }
seconds() { echo "$1 $2" | awk '{ printf "%.3f", $2 - $1 }'; }

programs=""
for p in tuxpaint xcalc xeyes xclock xlogo xmag xedit xload xbiff xkill; do
    command -v "$p" >/dev/null 2>&1 && programs="$programs $p"
done
[ -n "$programs" ] || programs=true

start=$(now)
n=0
while [ "$n" -lt 40 ]; do
    for p in $programs; do
        [ "$n" -lt 40 ] || break
        "$qfsetup" --shelf "$shelf" add "$p" --title "Program $n" >/dev/null 2>&1
        n=$((n + 1))
    done
done
end=$(now)
echo "add of 40 programs:          $(seconds "$start" "$end") s  ($(( $(wc -l <"$shelf/QF_HAVEN.DAT") )) entries)"

start=$(now)
"$qfsetup" --shelf "$shelf" preview "$work/room.png"
end=$(now)
echo "preview of a full shelf:     $(seconds "$start" "$end") s"

data=$work/data
mkdir -p "$data/applications"
i=0
while [ "$i" -lt "$entries" ]; do
    printf '[Desktop Entry]\nType=Application\nName=Program %d\nName[de]=Programm %d\nComment=One of many\nExec=sh -c "exit %d" %%U\nIcon=program%d\nCategories=Game;\n' \
        "$i" "$i" "$i" "$i" >"$data/applications/program$i.desktop"
    i=$((i + 1))
done
start=$(now)
XDG_DATA_HOME=$data "$qfsetup" list --installed >"$work/installed.txt"
end=$(now)
echo "list --installed ($(( $(wc -l <"$work/installed.txt") )) programs): $(seconds "$start" "$end") s"
