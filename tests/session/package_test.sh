#!/bin/sh
# The Debian package: made with CPack, installed with apt like any package,
# then removed without leaving a file behind. Needs root and apt (CI runs
# as root); skipped elsewhere, and where funhaven is already installed.
# Usage: package_test.sh BUILD_DIR
set -u
build=$1
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || skip "not root"
command -v apt-get >/dev/null 2>&1 || skip "no apt-get"
# One package test at a time on a machine, whichever build tree runs it
# (the whole-way test takes the same lock).
exec 9>/var/lock/funhaven-package-test.lock
flock -w 600 9 || fail "another package test held the lock for ten minutes"
dpkg-query -W -f='${Status}' funhaven 2>/dev/null | grep -q 'install ok installed' &&
    skip "a funhaven package is installed already"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/pkg") >"$work/cpack.log" 2>&1 || { tail -n 20 "$work/cpack.log"; fail "cpack failed"; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$work/pkg/funhaven_${version}_amd64.deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/pkg")"

apt() { DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@" >>"$work/apt.log" 2>&1; }
apt install "$deb" || { tail -n 20 "$work/apt.log"; fail "apt install failed"; }
files=$(dpkg-query -L funhaven)
# From here on the package comes off again, whatever happens.
trap 'apt remove --purge funhaven; rm -rf "$work"' EXIT

for f in /usr/bin/funroom /usr/bin/tumbler /usr/bin/funhaven /usr/bin/funhaven-session \
    /usr/share/funhaven/demo/QF_HAVEN.DAT /usr/share/funhaven/openbox/rc.xml \
    /usr/share/man/man1/funhaven.1.gz /usr/share/man/man1/funroom.1.gz /usr/share/man/man1/tumbler.1.gz; do
    [ -e "$f" ] || fail "the package does not install $f"
done
session=/usr/share/xsessions/funhaven.desktop
desktop-file-validate "$session" || fail "desktop-file-validate refuses $session"
grep -qx 'Exec=/usr/bin/funhaven-session' "$session" || fail "the session file runs $(grep ^Exec "$session")"
grep -q '<file>/usr/share/funhaven/openbox/menu.xml</file>' /usr/share/funhaven/openbox/rc.xml ||
    fail "the window manager's settings name another menu"
for p in funroom tumbler funhaven; do
    DISPLAY=:9999 "/usr/bin/$p" --version | grep -qx "$p $version" || fail "$p --version"
done

apt remove --purge funhaven || { tail -n 20 "$work/apt.log"; fail "apt remove failed"; }
trap 'rm -rf "$work"' EXIT
dpkg-query -W -f='${Status}' funhaven 2>/dev/null | grep -q 'installed' && fail "still installed after removal"
left=""
for f in $files; do
    # Folders that other packages share stay; everything of ours goes.
    if [ -d "$f" ]; then
        case $f in */funhaven | */funhaven/*) left="$left $f" ;; esac
    elif [ -e "$f" ] || [ -L "$f" ]; then
        left="$left $f"
    fi
done
[ -z "$left" ] || fail "left behind after removal:$left"
echo PASS
