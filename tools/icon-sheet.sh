#!/bin/sh
# A sheet for judging shelf icons by eye: for each installed children's
# program, its icon's source, qfsetup's shelf icon and a plain reference
# (ImageMagick: -resize 32x32 on white, -dither None -remap onto the sixteen
# colours), 8x large, and the same icons at true size on a shelf.
# Usage: [SIZE=S] tools/icon-sheet.sh BUILD_DIR OUT_DIR [ICON...]
#   ICON: icon names or picture files; without them the icons of the
#   children's programs installed here. SIZE: take the theme's picture
#   nearest S pixels instead of qfsetup's choice. Needs ImageMagick.
# Writes OUT_DIR/sheet-N.png (six programs each) and OUT_DIR/shelf.png.
set -eu
build=$1
out=$2
shift 2
bench=$build/bench/icons/icon_bench
[ -x "$bench" ] || { echo "icon-sheet: no $bench (build the tests first)" >&2; exit 1; }
mkdir -p "$out/parts"
parts=$out/parts
rm -f "$parts"/* "$out"/sheet-*.png

if [ $# -eq 0 ]; then
    for id in supertux2 org.kde.blinken org.kde.ktuberling tuxpaint pingus org.gnome.Chess org.kde.step \
        org.kde.kbruch frozen-bubble org.kde.kolourpaint tuxmath org.gnome.Mines gtans lbreakout2 \
        org.kde.khangman org.kde.gcompris org.kde.kanagram org.kde.klettres etr gbrainy ri-li supertuxkart hedgewars \
        org.kde.kmahjongg org.kde.kbreakout org.gnome.Mahjongg sol; do
        f=/usr/share/applications/$id.desktop
        [ -f "$f" ] || continue
        icon=$(sed -n 's/^Icon=//p' "$f" | head -n 1)
        [ -n "$icon" ] && set -- "$@" "$icon"
    done
fi
[ $# -gt 0 ] || { echo "icon-sheet: none of the children's programs is installed" >&2; exit 1; }
"$bench" --count 40 ${SIZE:+--size "$SIZE"} --dump "$parts" "$@"

# The sixteen colours, for -remap.
convert xc:'#000000' xc:'#0000AA' xc:'#00AA00' xc:'#00AAAA' xc:'#AA0000' xc:'#AA00AA' xc:'#AA5500' \
    xc:'#AAAAAA' xc:'#555555' xc:'#5555FF' xc:'#55FF55' xc:'#55FFFF' xc:'#FF5555' xc:'#FF55FF' \
    xc:'#FFFF55' xc:'#FFFFFF' +append "$parts/palette.png"

while read -r k name _file; do
    p=$parts/$k
    convert "$p.source.png" -resize 32x32 -background white -alpha remove -alpha off \
        -gravity center -extent 32x32 -dither None -remap "$parts/palette.png" "$p.ref.png"
    convert "$p.source.png" -background white -alpha remove -alpha off -resize 256x256 \
        -gravity center -extent 256x256 "$p.big.png"
    for v in icon ref; do convert "$p.$v.png" -filter point -resize 800% "$p.$v.8x.png"; done
    montage -label "$name" "$p.big.png" -label qfsetup "$p.icon.8x.png" -label reference "$p.ref.8x.png" \
        -tile 3x1 -geometry +6+2 -pointsize 14 "$p.tile.png"
    echo "$p.tile.png" >>"$parts/tiles.txt"
    echo "$p.icon.png" >>"$parts/icons.txt"
    echo "$p.ref.png" >>"$parts/refs.txt"
done <"$parts/list.txt"

# Six programs a page, so each page opens at a size one can judge.
split -l 6 "$parts/tiles.txt" "$parts/page-"
page=1
for list in "$parts"/page-*; do
    # shellcheck disable=SC2016  # the inner shell expands them
    tr '\n' '\0' <"$list" | SHEET="$out/sheet-$page.png" xargs -0 sh -c \
        'montage "$@" -tile 2x -geometry +10+10 "$SHEET"' sh
    page=$((page + 1))
done

# True size: the icons 33 pixels apart on the shelf's white, as on the
# shelf, qfsetup's row above the reference's.
for row in icons refs; do
    # shellcheck disable=SC2016  # the inner shell expands them
    tr '\n' '\0' <"$parts/$row.txt" | ROW="$parts/$row.row.png" xargs -0 sh -c \
        'convert "$@" -background white -splice 1x0 +append "$ROW"' sh
done
convert "$parts/icons.row.png" -size 1x6 xc:white "$parts/refs.row.png" -background white -append \
    -bordercolor white -border 6 "$out/shelf.png"
ls "$out"/sheet-*.png "$out/shelf.png"
