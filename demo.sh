#!/bin/sh
# Installs what is missing, builds, and opens the room on the demo shelf.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
sh "$here/tools/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja >/dev/null
ninja -C "$here/build" funroom
cd "$here/demo" && "$here/build/launcher/funroom"
