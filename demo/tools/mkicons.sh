#!/bin/sh
# Writes ICONS/NAME.ICO for every art/NAME.txt of the demo shelf.
# Usage: mkicons.sh [DEMO_FOLDER]   (default: the folder above this script)
set -eu
demo=${1:-$(cd "$(dirname "$0")/.." && pwd)}
tools=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$demo/ICONS"
for art in "$demo"/art/*.txt; do
    name=$(basename "$art" .txt)
    icon="$demo/ICONS/$name.ICO"
    sh "$tools/mkicon.sh" "$art" > "$icon.new"
    mv "$icon.new" "$icon"
done
