#!/bin/sh
# Renders one picture as a PNG, to look at while drawing.
# An art file (.txt, rows of letters) or an icon file (anything else, the
# 1024 letters column by column) is accepted.
# Usage: preview.sh PICTURE OUT.png [SCALE]   (default scale 8)
set -eu
[ $# -ge 2 ] || { echo "usage: preview.sh PICTURE OUT.png [SCALE]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
pic=$1 out=$2 scale=${3:-8}
case $pic in
    *.txt) rows() { cat -- "$pic"; } ;;
    *)     rows() { fold -w 32 -- "$pic" | LC_ALL=C awk -f "$here/transpose.awk"; } ;;
esac
rows | LC_ALL=C awk -f "$here/ppm.awk" -v cols=1 -v count=1 |
    /usr/bin/convert ppm:- -scale "$((scale * 100))%" "$out"
