#!/bin/sh
# Checks the demo shelf: every icon file is its art read column by column,
# and the list has forty well-formed entries whose icons exist.
# Usage: shelf_test.sh DEMO_FOLDER
set -u
demo=$1
tools=$demo/tools
fails=0
fail() { printf 'FAIL: %s\n' "$*"; fails=$((fails + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP

# Icons against their art.
for art in "$demo"/art/*.txt; do
    name=$(basename "$art" .txt)
    icon=$demo/ICONS/$name.ICO
    if [ ! -f "$icon" ]; then fail "$name: no ICONS/$name.ICO"; continue; fi
    size=$(wc -c < "$icon")
    [ "$size" -eq 1024 ] || fail "$name: icon has $size bytes"
    LC_ALL=C grep -q '[^a-p]' "$icon" && fail "$name: icon holds a byte outside a-p"
    if sh "$tools/mkicon.sh" "$art" > "$work/icon"; then
        cmp -s "$work/icon" "$icon" || fail "$name: icon is not its art read column by column"
    else
        fail "$name: art is not 32 rows of 32 letters a-p"
    fi
done
for icon in "$demo"/ICONS/*.ICO; do
    name=$(basename "$icon" .ICO)
    [ -f "$demo/art/$name.txt" ] || fail "$name: icon without art"
done

# The transposition itself, on a picture whose every pixel tells where it
# sits: row r holds letter a+(r mod 16) at even columns and p-(column mod 16)
# at odd ones, so a row-major copy or a mirrored one would differ.
LC_ALL=C awk 'BEGIN {
    for (r = 0; r < 32; r++) {
        line = ""
        for (c = 0; c < 32; c++)
            line = line substr("abcdefghijklmnop", (c % 2 ? 15 - c % 16 : r % 16) + 1, 1)
        print line
    }
}' > "$work/probe.txt"
LC_ALL=C awk 'BEGIN {
    for (c = 0; c < 32; c++)
        for (r = 0; r < 32; r++)
            printf "%s", substr("abcdefghijklmnop", (c % 2 ? 15 - c % 16 : r % 16) + 1, 1)
}' > "$work/probe.want"
sh "$tools/mkicon.sh" "$work/probe.txt" > "$work/probe.ico" &&
    cmp -s "$work/probe.ico" "$work/probe.want" || fail "mkicon does not read the art column by column"

# Malformed art is refused rather than turned into a shifted icon.
row32=pppppppppppppppppppppppppppppppp
while IFS='|' read -r what rows last; do
    : > "$work/bad.txt"
    i=0
    while [ "$i" -lt "$rows" ]; do printf '%s\n' "$row32" >> "$work/bad.txt"; i=$((i + 1)); done
    [ -n "$last" ] && printf '%s\n' "$last" >> "$work/bad.txt"
    sh "$tools/mkicon.sh" "$work/bad.txt" > /dev/null 2>&1 && fail "mkicon took art with $what"
done <<CASES
31 rows|31|
33 rows|32|$row32
a short row|31|ppppppppppppppppppppppppppppppp
a long row|31|ppppppppppppppppppppppppppppppppp
a letter past p|31|qppppppppppppppppppppppppppppppp
a carriage return|31|$(printf '%s\r' "$row32")
CASES

# The list.
list=$demo/QF_HAVEN.DAT
LC_ALL=C grep -q "$(printf '\r')" "$list" && fail "QF_HAVEN.DAT has carriage returns"
[ "$(tail -c 1 "$list" | od -An -c | tr -d ' ')" = '\n' ] || fail "QF_HAVEN.DAT does not end with a line break"
LC_ALL=C awk -v demo="$demo" '
    function bad(what) { printf "FAIL: QF_HAVEN.DAT line %d: %s\n", NR, what; failed = 1 }
    BEGIN { for (i = 0; i < 256; i++) code[sprintf("%c", i)] = i }
    NF != 5 { bad(NF " tokens, want 5"); next }
    {
        if (length($1) > 99) bad("folder longer than 99")
        if ($2 !~ /^[A-Z0-9_-]+(\.[A-Z0-9]+)?$/ || length($2) > 12) bad("program " $2 " is no 8.3 name")
        if (length($4) > 19) bad("fourth token longer than 19")
        if ($5 !~ /^ICONS\/[A-Z0-9_]+\.ICO$/ || length($5) > 259) bad("icon path " $5)
        if ((getline probe < (demo "/" $5)) < 0) bad("icon " $5 " missing")
        close(demo "/" $5)
        if (seen[$5]++) bad("icon " $5 " used twice")
        if ($3 != "*") {
            n = length($3)
            if (n > 8) bad("password longer than 8")
            for (i = 1; i <= n; i++) {
                b = code[substr($3, i, 1)]
                # bit 7 set, and typable: no control byte, space, * or ?
                if (b < 161 || b == 170 || b == 191 || b == 255) bad("password byte " b)
            }
            secret++
        }
        if ($2 == "COMMAND.COM") { shell++; if ($3 == "*") bad("COMMAND.COM without password") }
    }
    END {
        if (NR != 40) { printf "FAIL: QF_HAVEN.DAT has %d lines, want 40\n", NR; failed = 1 }
        if (shell != 1) { printf "FAIL: %d COMMAND.COM entries, want 1\n", shell; failed = 1 }
        if (secret < 2) { print "FAIL: no entry but the shell has a password"; failed = 1 }
        exit failed
    }' "$list" || fails=$((fails + 1))

# Each icon is a different picture.
dups=$(cd "$demo/ICONS" && cksum ./*.ICO | awk '{ print $1, $2 }' | sort | uniq -d)
[ -z "$dups" ] || fail "identical icons: $dups"

[ "$fails" -eq 0 ] && echo "demo shelf ok"
[ "$fails" -eq 0 ]
