#!/bin/sh
# Turns a picture drawn as 32 rows of 32 letters a-p, top row first, into an
# icon file: the same 1024 letters column by column, each column top to
# bottom, with no line breaks (the room reads every byte as a pixel).
# Usage: mkicon.sh ART > ICON
set -eu
[ $# -eq 1 ] || { echo "usage: mkicon.sh ART > ICON" >&2; exit 2; }
LC_ALL=C awk '
    length($0) != 32 || $0 !~ /^[a-p]*$/ {
        printf "%s:%d: a row must be 32 letters a-p\n", FILENAME, NR > "/dev/stderr"
        bad = 1
        exit 1
    }
    { row[NR] = $0 }
    END {
        if (bad) exit 1
        if (NR != 32) {
            printf "%s: %d rows, want 32\n", FILENAME, NR > "/dev/stderr"
            exit 1
        }
        for (c = 1; c <= 32; c++)
            for (r = 1; r <= 32; r++)
                printf "%s", substr(row[r], c, 1)
    }' "$1"
