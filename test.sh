#!/bin/sh
# Installs what is missing, test tools included, builds, and runs every test.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
sh "$here/tools/install-deps.sh" build run test
cmake -S "$here" -B "$here/build" -G Ninja -DFUNHAVEN_TESTS=ON -DFUNHAVEN_WERROR=ON >/dev/null
ninja -C "$here/build"
# Without a login session (CI, runuser) audio and GTK would make their
# runtime folders in /tmp; the build holds them instead.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$here/build/runtime"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi
cd "$here/build" && ctest --output-on-failure -j "$(nproc)"
