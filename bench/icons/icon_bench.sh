#!/bin/sh
# Time to make 40 shelf icons as qfsetup add does, from the icons of the
# games and learning programs installed here (the smoke picture when there
# are none). Usage: icon_bench.sh ICON_BENCH
set -eu
bench=$1
icons=""
for f in /usr/share/applications/*.desktop; do
    [ -f "$f" ] || continue
    grep -Eq '^Categories=.*(Game|Education)' "$f" || continue
    icon=$(sed -n 's/^Icon=//p' "$f" | head -n 1)
    [ -n "$icon" ] && icons="$icons $icon"
done
[ -n "$icons" ] || icons="$(dirname "$0")/smoke.svg"
# shellcheck disable=SC2086  # one word per icon name
"$bench" --count 40 $icons
