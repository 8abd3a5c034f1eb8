#!/bin/sh
# Renders the icons of a shelf list as one PNG, ten to a row as on the
# shelves, read from the icon files themselves.
# Usage: sheet.sh OUT.png [LIST] [SCALE]   (default: the demo list, scale 4)
set -eu
[ $# -ge 1 ] || { echo "usage: sheet.sh OUT.png [LIST] [SCALE]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
out=$1
list=${2:-$here/../QF_HAVEN.DAT}
scale=${3:-4}
dir=$(dirname "$list")
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
LC_ALL=C awk '{ print $5 }' "$list" | while IFS= read -r icon; do
    fold -w 32 -- "$dir/$icon" | head -n 32 | LC_ALL=C awk -f "$here/transpose.awk"
done > "$rows"
n=$(LC_ALL=C awk 'END { print NR }' "$list")
LC_ALL=C awk -f "$here/ppm.awk" -v cols=10 -v count="$n" "$rows" |
    /usr/bin/convert ppm:- -scale "$((scale * 100))%" "$out"
