#!/bin/sh
# Installs what is missing, test tools included, builds, and runs every test.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
sh "$here/tools/install-deps.sh" build run test
cmake -S "$here" -B "$here/build" -G Ninja -DFUNHAVEN_TESTS=ON -DFUNHAVEN_WERROR=ON >/dev/null
ninja -C "$here/build"
sh "$here/tools/clean-ctest.sh" "$here/build" --output-on-failure -j "$(nproc)"
