#!/bin/sh
# Installs what is missing, builds, and runs every test.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
sh "$here/tools/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DFUNHAVEN_WERROR=ON >/dev/null
ninja -C "$here/build"
cd "$here/build" && ctest --output-on-failure -j "$(nproc)"
