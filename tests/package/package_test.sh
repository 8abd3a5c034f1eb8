#!/bin/sh
# The Debian package as Debian builds and checks its own: dpkg-buildpackage
# in a copy of the tree, lintian, hardening-check on the installed programs,
# apt install, the group and the shelves' folder, debian/tests, a child's
# login through PAM with the login guard, then remove (the shelves stay)
# and purge (everything goes).
# It installs system-wide, so it runs only with FUNHAVEN_PACKAGE_TEST=1 (CI
# sets it), as root, and never where funhaven is installed already.
# Usage: package_test.sh SOURCE_DIR
set -u
src=$(cd "$1" && pwd)
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "${FUNHAVEN_PACKAGE_TEST:-0}" = 1 ] || skip "set FUNHAVEN_PACKAGE_TEST=1 to build, install and purge the package"
[ "$(id -u)" = 0 ] || skip "not root"
for tool in dpkg-buildpackage lintian hardening-check apt-get; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (debian-packages.txt, test section)"
done

# One run at a time on this machine, whichever tree it comes from.
if [ -z "${FUNHAVEN_PACKAGE_LOCKED:-}" ]; then
    FUNHAVEN_PACKAGE_LOCKED=1 exec flock /run/lock/funhaven-package-test.lock sh "$0" "$@"
fi
installed() { dpkg-query -W -f='${Status}' funhaven 2>/dev/null | grep -q 'ok installed'; }
installed && skip "a funhaven package is installed already"
[ -e /var/lib/funhaven ] && skip "/var/lib/funhaven exists: a family's shelves, maybe"

work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
# What the tools leave in TMPDIR (lintian a file each run) goes with $work.
mkdir -m 1777 "$work/tmp"
export TMPDIR="$work/tmp"
apt() { DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@" >>"$work/apt.log" 2>&1; }

# debian/control keeps to debian-packages.txt, debian/changelog to the
# project's version.
section() {
    awk -v want="$1" 'BEGIN { s = "build" } { sub(/#.*/, ""); gsub(/[ \t\r]+/, "") }
        /^\[.*\]$/ { s = substr($0, 2, length($0) - 2); next } $0 != "" && s == want' "$src/debian-packages.txt"
}
field() { # the package names in a field of debian/control
    awk -v f="$1:" '$1 == f { on = 1; sub(/^[^:]*:/, ""); print; next } /^[^ \t]/ { on = 0 } on' "$src/debian/control" |
        tr ',|' '\n\n' | sed 's/[[(].*//; s/[ \t]//g' | grep -v '^$'
}
for p in $(section build); do
    case $p in build-essential | debhelper) continue ;; esac # debhelper-compat stands for debhelper
    field Build-Depends | grep -qx "$p" || fail "$p of the build section is not in Build-Depends"
done
for p in $(section run); do
    { field Depends; field Recommends; } | grep -qx "$p" || fail "$p of the run section is not in Depends or Recommends"
done
version=$(sed -n 's/^project(funhaven VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
changelog=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
[ "$changelog" = "$version" ] || fail "debian/changelog says $changelog, CMakeLists.txt $version"

# Built in a copy holding the tree's files (untracked new ones too, no
# build folders), as from a clean checkout.
tree=$work/src/funhaven-$version
mkdir -p "$tree"
if git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$src" && git ls-files -z --cached --others --exclude-standard |
        xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
        xargs -0 cp --parents -t "$tree") || fail "copying the tree"
else
    (cd "$src" && tar --exclude='./build*' --exclude='./obj-*' -cf - .) | (cd "$tree" && tar -xf -) || fail "copying the tree"
fi
# The source package too, where lintian reads debian/copyright and the
# rest of debian/ (errors and warnings only: its info tags on source files
# are no concern of the package).
(cd "$work/src" && dpkg-source -b "funhaven-$version") >"$work/source.log" 2>&1 ||
    { tail -n 20 "$work/source.log"; fail "dpkg-source -b failed"; }
lintian --fail-on error,warning "$work/src/funhaven_$version.dsc" >"$work/lintian-source.txt" 2>&1 ||
    { cat "$work/lintian-source.txt"; fail "lintian on the source package"; }
start=$(date +%s)
(cd "$tree" && dpkg-buildpackage -us -uc -b -j"$(nproc)") >"$work/build.log" 2>&1 ||
    { tail -n 30 "$work/build.log"; fail "dpkg-buildpackage failed"; }
echo "dpkg-buildpackage: $(($(date +%s) - start)) s"
arch=$(dpkg --print-architecture)
deb=$work/src/funhaven_${version}_${arch}.deb
dbgsym=$work/src/funhaven-dbgsym_${version}_${arch}.deb
changes=$work/src/funhaven_${version}_${arch}.changes
for f in "$deb" "$dbgsym" "$changes"; do [ -f "$f" ] || fail "no $(basename "$f"): $(ls "$work/src")"; done
echo "size: $(stat -c %s "$deb") bytes, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"

# Not an error, a warning, an info or a pedantic tag that is neither mended
# nor overridden.
lintian --pedantic -I --fail-on error,warning,info,pedantic "$changes" >"$work/lintian.txt" 2>&1 ||
    { cat "$work/lintian.txt"; fail "lintian"; }
echo "lintian:"; cat "$work/lintian.txt"

apt install "$deb" || { tail -n 20 "$work/apt.log"; fail "apt install failed"; }
# From here on the package goes again, whatever happens.
trap 'apt purge funhaven; rm -rf "$work"' EXIT
files=$(dpkg-query -L funhaven)

# Hardening: every program in the package; control-flow protection only
# where this release's dpkg-buildflags asks for it.
cf=--nocfprotection
DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CFLAGS | grep -q fcf-protection && cf=
elves=""
for f in $files; do
    [ -f "$f" ] && [ -x "$f" ] && file -b "$f" | grep -q ELF && elves="$elves $f"
done
[ -n "$elves" ] || fail "no program in the package"
# shellcheck disable=SC2086
hardening-check --quiet $cf $elves || fail "hardening-check"
echo "hardening-check:$elves"
dpkg-deb -c "$dbgsym" >"$work/dbgsym.txt"
for f in $elves; do
    file -b "$f" | grep -q ', stripped' || fail "$f is not stripped"
    id=$(readelf -n "$f" | sed -n 's/.*Build ID: *//p')
    grep -q "/usr/lib/debug/.build-id/$(echo "$id" | cut -c1-2)/$(echo "$id" | cut -c3-).debug" "$work/dbgsym.txt" ||
        fail "$f has no debug symbols in $(basename "$dbgsym")"
done

# What a parent needs: the group, the shelves' folder, the licence.
getent group funhaven >/dev/null || fail "no group funhaven"
[ "$(stat -c '%U:%G %a' /var/lib/funhaven/shelves)" = "root:funhaven 2775" ] ||
    fail "/var/lib/funhaven/shelves is $(stat -c '%U:%G %a' /var/lib/funhaven/shelves)"
grep -q '^License: GPL-3+' /usr/share/doc/funhaven/copyright || fail "the copyright file names no GPL-3+"
[ -f /usr/share/doc/funhaven/README.md.gz ] || fail "no README in /usr/share/doc/funhaven"
for p in funroom tumbler funhaven funhaven-session funhaven-wayland-session qfsetup; do
    [ -x "/usr/bin/$p" ] || fail "no /usr/bin/$p"
    [ -f "/usr/share/man/man1/$p.1.gz" ] || fail "no manual page for $p"
done
for p in funroom tumbler funhaven funhaven-session funhaven-wayland-session funhaven-door qfsetup; do
    DISPLAY=:9999 "/usr/bin/$p" --version | grep -qx "$p $version" || fail "$p --version"
done
session=/usr/share/xsessions/funhaven.desktop
desktop-file-validate "$session" || fail "desktop-file-validate refuses $session"
grep -qx 'Exec=/usr/bin/funhaven-session' "$session" || fail "the session file runs $(grep ^Exec "$session")"
wayland=/usr/share/wayland-sessions/funhaven-wayland.desktop
desktop-file-validate "$wayland" || fail "desktop-file-validate refuses $wayland"
grep -qx 'Exec=/usr/bin/funhaven-wayland-session' "$wayland" || fail "the Wayland session file runs $(grep ^Exec "$wayland")"
[ -f /usr/share/funhaven/sway/config ] && [ -x /usr/libexec/funhaven/funhaven-wayland-door ] ||
    fail "no compositor settings or no Wayland door"
grep -q '<file>/usr/share/funhaven/openbox/menu.xml</file>' /usr/share/funhaven/openbox/rc.xml ||
    fail "the window manager's settings name another menu"

# debian/tests, as autopkgtest runs them: from the source tree, as a user
# who is not root.
tests=$(sed -n 's/^Tests: *//p' "$tree/debian/tests/control")
[ -n "$tests" ] || fail "debian/tests/control names no test"
for t in $tests; do
    tmp=$work/autopkgtest-$t
    mkdir -p "$tmp" && chown nobody "$tmp"
    (cd "$tree" && runuser -u nobody -- env HOME="$tmp" AUTOPKGTEST_TMP="$tmp" sh "debian/tests/$t") \
        >"$tmp.log" 2>&1 || { cat "$tmp.log"; fail "debian/tests/$t"; }
done

# A child's login through the machine's own PAM stack (su -l, whose login
# shell reads ~/.profile): pam-auth-update put the login guard into it, and
# the guard moved the file aside before the shell could run it.
guardLine='optional	pam_exec.so quiet type=open_session /usr/libexec/funhaven/funhaven-login-guard'
grep -qF "$guardLine" /etc/pam.d/common-session ||
    fail "no login guard in /etc/pam.d/common-session: $(grep -v '^#' /etc/pam.d/common-session)"
# Before pam_systemd, whose user manager reads ~/.config/systemd.
awk '/funhaven-login-guard/ { guard = NR } /pam_systemd/ && !guard { early = 1 } END { exit early }' \
    /etc/pam.d/common-session || fail "the login guard comes after pam_systemd in /etc/pam.d/common-session"
kid=fhpkgkid$$
useradd -M -d "$work/kidhome" -s /bin/sh "$kid" || fail "the child's account could not be made"
trap 'userdel "$kid"; apt purge funhaven; rm -rf "$work"' EXIT
mkdir -p "$work/kidhome" "/var/lib/funhaven/shelves/$kid"
profile() {
    echo 'touch "$HOME/profile.ran"' >"$work/kidhome/.profile"
    chown -R "$kid:" "$work/kidhome"
    su -l "$kid" -c true >"$work/su.log" 2>&1 || { cat "$work/su.log"; fail "su -l $kid failed"; }
}
profile
[ ! -e "$work/kidhome/profile.ran" ] || fail "the child's ~/.profile ran at a login"
[ -f "$work/kidhome/login-files-put-aside"/*/.profile ] || fail "~/.profile was not put aside: $(ls -AR "$work/kidhome")"

# remove keeps the families' shelves and the group; purge takes them.
mkdir /var/lib/funhaven/shelves/kid24 && touch /var/lib/funhaven/shelves/kid24/QF_HAVEN.DAT
apt remove funhaven || { tail -n 20 "$work/apt.log"; fail "apt remove failed"; }
installed && fail "still installed after remove"
[ -f /var/lib/funhaven/shelves/kid24/QF_HAVEN.DAT ] || fail "remove took a child's shelf"
getent group funhaven >/dev/null || fail "remove took the group"
grep -q funhaven-login-guard /etc/pam.d/common-session* && fail "remove left the login guard in PAM's sessions"
apt purge funhaven || { tail -n 20 "$work/apt.log"; fail "apt purge failed"; }
trap 'userdel "$kid"; rm -rf "$work"' EXIT
dpkg-query -W -f='${Status}' funhaven 2>/dev/null | grep -q 'installed' && fail "still installed after purge"
[ -e /var/lib/funhaven ] && fail "purge left /var/lib/funhaven"
getent group funhaven >/dev/null && fail "purge left the group"
left=""
for f in $files; do
    # Folders that other packages share stay; everything of ours goes.
    if [ -d "$f" ]; then
        case $f in */funhaven | */funhaven/*) left="$left $f" ;; esac
    elif [ -e "$f" ] || [ -L "$f" ]; then
        left="$left $f"
    fi
done
[ -z "$left" ] || fail "left behind after purge:$left"
grep -q funhaven /var/lib/pam/seen 2>/dev/null && fail "purge left the login guard's profile in /var/lib/pam/seen"
# Without the package the same login runs the file again.
profile
[ -e "$work/kidhome/profile.ran" ] || fail "without the package ~/.profile did not run at a login either: the test shows nothing"
echo PASS
