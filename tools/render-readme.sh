#!/bin/sh
# Renders the README's picture of the room from docs/room.scenario.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$here/build/tests/runner/funroom_run" "$here/docs/room.scenario" "$here/demo" "$out"
cp "$out/screen.png" "$here/docs/room.png"
echo "wrote docs/room.png"
