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
echo "Installing:$missing"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q $missing
