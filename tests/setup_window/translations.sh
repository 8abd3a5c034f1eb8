#!/bin/sh
# Every message of the window and of qfsetup's command line has its German
# and French translation, with the same printf conversions, and every
# source file with messages is in po/POTFILES.
# Usage: translations.sh SOURCE_DIR
set -eu
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
xgettext --from-code=UTF-8 --keyword=_ --keyword=N_ --keyword=ngettext:1,2 --package-name=funhaven \
    --msgid-bugs-address=none -D "$src" -f "$src/po/POTFILES" -o "$work/funhaven.pot"
status=0
# A file that calls the translation functions but is not in POTFILES would
# print English whatever the catalogues hold.
for file in $(cd "$src" && find . \( -path ./tests -o -path './build*' -o -path './obj-*' -o -path ./debian -o -path ./.git \) -prune \
    -o \( -name '*.cpp' -o -name '*.h' -o -name '*.ui' \) -print | sed 's|^\./||'); do
    grep -qE '(^|[^A-Za-z0-9_])(N_|_|ngettext|C_)\(|translatable="yes"' "$src/$file" || continue
    grep -qxF "$file" "$src/po/POTFILES" ||
        { echo "FAIL: $file has messages to translate but is not in po/POTFILES" >&2; status=1; }
done
for lang in $(cat "$src/po/LINGUAS"); do
    msgfmt --check -o /dev/null "$src/po/$lang.po" || status=1
    # Untranslated or missing messages count as missing.
    msgcmp "$src/po/$lang.po" "$work/funhaven.pot" ||
        { echo "FAIL: po/$lang.po lacks messages: ninja funhaven-pot, msgmerge po/$lang.po with it, translate" >&2; status=1; }
    fuzzy=$(msgattrib --only-fuzzy "$src/po/$lang.po" | grep -c '^msgid' || true)
    [ "$fuzzy" = 0 ] || { echo "FAIL: po/$lang.po has $fuzzy fuzzy messages" >&2; status=1; }
done
[ "$status" = 0 ] && echo PASS
exit "$status"
