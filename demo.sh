#!/bin/sh
# Installs what building and running need, builds the room, the clown,
# funhaven and qfsetup (and their manual pages), and runs funhaven on the
# demo shelf. The computer on the bottom shelf (password "grownup") ends it.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
sh "$here/tools/install-deps.sh" build run
cmake -S "$here" -B "$here/build" -G Ninja -DFUNHAVEN_TESTS=OFF >/dev/null
ninja -C "$here/build" funroom tumbler funhaven qfsetup
exec "$here/build/session/funhaven" --shelf "$here/demo"
