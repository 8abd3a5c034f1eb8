#!/bin/sh
# Installs the Debian packages of debian-packages.txt that are missing.
# Usage: install-deps.sh [SECTION...]   sections: build run test (default: all)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
sections=${*:-build run test}
for s in $sections; do
    case $s in
        build | run | test) ;;
        *) echo "install-deps: unknown section '$s' (build, run, test)" >&2; exit 2 ;;
    esac
done
wanted=$(awk -v want=" $sections " '
    BEGIN { section = "build" }
    { sub(/#.*/, ""); gsub(/[ \t\r]+/, "") }
    /^\[.*\]$/ { section = substr($0, 2, length($0) - 2); next }
    $0 != "" && index(want, " " section " ") { print }
' "$here/debian-packages.txt")
missing=""
for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
# Another package manager may be busy (an update in the background, common
# on a fresh desktop): wait for it rather than fail.
patience=600
echo "Installing:$missing"
waited=0
until out=$($sudo apt-get update -q 2>&1); do
    case $out in
        *"Could not get lock"*) ;;
        *) printf '%s\n' "$out" >&2; exit 100 ;;
    esac
    if [ "$waited" -ge "$patience" ]; then
        printf '%s\n' "$out" >&2
        echo "install-deps: the package manager stayed busy for $patience s; try again later" >&2
        exit 100
    fi
    [ "$waited" -eq 0 ] && echo "install-deps: another package manager is running; waiting for it (up to $patience s)" >&2
    sleep 5
    waited=$((waited + 5))
done
printf '%s\n' "$out"
# apt itself says "Waiting for cache lock" while it waits here.
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q -o DPkg::Lock::Timeout=$patience $missing
