#!/bin/sh
# The whole way a parent goes, from the built package: the package built and
# installed with apt; a child's account and a parent's, the parent put in
# the funhaven group; the child's shelf filled by the parent with qfsetup
# from the parent's own login (its PATH, its home, no root); the session
# started as the child on a private X server, the way a display manager
# starts it; a real program chosen and left; the grown-ups' entry taken; the
# package removed and purged. It changes the machine, so it runs only with
# FUNHAVEN_PACKAGE_TEST=1 (CI sets it), as root, and never where funhaven
# is installed already. Usage: whole_way.sh SOURCE_DIR
set -u
src=$(cd "$1" && pwd)
skip() {
    echo "SKIP: $*"
    exit 77
}
[ "${FUNHAVEN_PACKAGE_TEST:-0}" = 1 ] || skip "set FUNHAVEN_PACKAGE_TEST=1 to install the package and make accounts"
[ "$(id -u)" = 0 ] || skip "not root"
command -v apt-get >/dev/null 2>&1 || skip "no apt-get"
. "$(dirname "$0")/../xvfb/session.sh"
. "$(dirname "$0")/../session/session_lib.sh"

kid=fhwaykid
parent=fhwayparent
password=grownup
made=""
installed=""
# Whatever happens, the machine is left as it was found.
wholeWayCleanup() {
    cleanup
    if [ -n "$installed" ]; then
        DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 remove funhaven >/dev/null 2>&1
        dpkg --purge funhaven >/dev/null 2>&1
    fi
    # deluser refuses an account with a process left (the test's own accounts).
    for account in $made; do
        for p in $(pgrep -u "$account"); do kill -9 "$p" 2>/dev/null; done
        waitUntil 10 sh -c "! pgrep -u $account >/dev/null"
        deluser --remove-home "$account" >/dev/null 2>&1
    done
}
trap wholeWayCleanup EXIT

# One package test at a time on this machine, whichever tree it comes from.
exec 9>/run/lock/funhaven-package-test.lock
flock -w 600 9 || fail "another package test held the lock for ten minutes"
dpkg-query -W -f='${Status}' funhaven 2>/dev/null | grep -q 'ok installed' &&
    skip "a funhaven package is installed already"
[ -e /var/lib/funhaven ] && skip "/var/lib/funhaven exists: a family's shelves, maybe"
for account in $kid $parent; do
    id "$account" >/dev/null 2>&1 && fail "an account $account exists already (left by an earlier run?)"
done

# The package as the README builds it, in a copy of the tree's files.
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
tree=$work/src/funhaven-$version
mkdir -p "$tree"
(cd "$src" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
    xargs -0 cp --parents -t "$tree") || fail "copying the tree"
(cd "$tree" && dpkg-buildpackage -us -uc -b -j"$(nproc)") >"$work/build.log" 2>&1 ||
    { tail -n 30 "$work/build.log" >&2; fail "dpkg-buildpackage failed"; }
deb=$work/src/funhaven_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/src")"
apt() { DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@" >>"$work/apt.log" 2>&1; }
installed=yes
apt install "$deb" || { tail -n 20 "$work/apt.log" >&2; fail "apt install failed"; }
getent group funhaven >/dev/null || fail "the package made no group funhaven"

# The README's accounts: the child's without rights, the parent in the group.
made="$kid"
adduser --disabled-password --gecos Sam "$kid" >"$work/adduser.log" 2>&1 || fail "adduser $kid: $(tail -n 2 "$work/adduser.log")"
made="$made $parent"
adduser --disabled-password --gecos Parent "$parent" >>"$work/adduser.log" 2>&1 || fail "adduser $parent"
adduser "$parent" funhaven >>"$work/adduser.log" 2>&1 || fail "adduser $parent funhaven"
kidHome=$(getent passwd "$kid" | cut -d: -f6)

# The parent at a login of their own: its PATH, its home, its groups, and
# a runtime folder as the login's session gives one (without, espeak-ng's
# audio library makes one in /tmp).
parentRun=$(getent passwd "$parent" | cut -d: -f6)/run
install -d -o "$parent" -m 700 "$parentRun"
asParent() { runuser -l "$parent" -c "export XDG_RUNTIME_DIR=$parentRun; $*" >>"$work/parent.log" 2>&1; }
asParent "qfsetup --child $kid add xcalc --title Calculator" ||
    fail "the parent could not put xcalc on the shelf: $(tail -n 3 "$work/parent.log")"
asParent "qfsetup --child $kid add --way-out --password $password" ||
    fail "the parent could not add the way out: $(tail -n 3 "$work/parent.log")"
asParent "qfsetup --child $kid check" || fail "check calls the parent's shelf out of order: $(tail -n 5 "$work/parent.log")"
runuser -l "$parent" -c "export XDG_RUNTIME_DIR=$parentRun; qfsetup --child $kid list" >"$work/list.txt" 2>>"$work/parent.log" ||
    fail "qfsetup list: $(tail -n 3 "$work/parent.log")"
calculator=$(awk '/Calculator/ { print $1; exit }' "$work/list.txt")
wayOut=$(awk '$NF == "(way out)" || /way out/ { print $1; exit }' "$work/list.txt")
[ -n "$calculator" ] && [ -n "$wayOut" ] || fail "the list lacks the calculator or the way out: $(cat "$work/list.txt")"

# The shelf is the child's to read and not to change.
shelf=/var/lib/funhaven/shelves/$kid
[ -f "$shelf/QF_HAVEN.DAT" ] || fail "no list in $shelf"
find "$shelf" >"$work/shelf.files"
while read -r f; do
    runuser -u "$kid" -- test -r "$f" || fail "the child cannot read $f"
    runuser -u "$kid" -- test -w "$f" && fail "the child can change $f"
done <"$work/shelf.files"

# The session as a display manager starts it for the child.
startX
log=$kidHome/.local/state/funhaven/funhaven.log
failLog=$log
exec_line=$(sed -n 's/^Exec=//p' /usr/share/xsessions/funhaven.desktop)
[ -n "$exec_line" ] || fail "the session file has no Exec line"
# shellcheck disable=SC2086
runuser -u "$kid" -- env -i HOME="$kidHome" USER="$kid" LOGNAME="$kid" SHELL=/bin/sh \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/games DISPLAY="$DISPLAY" $exec_line >"$work/session.out" 2>&1 &
sessionPid=$!
pids="$sessionPid $pids"
waitRoom "at the start"

clickSlot $((calculator - 1))
calc=$(waitWindow XCalc) || fail "the calculator did not open; windows shown: $(shownWindows)"
# (xcalc names no process on its window; other tests may run calculators
# of their own at the same time, on other displays)
owner=$(for p in $(pgrep -x xcalc); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "DISPLAY=$DISPLAY" && ps -o user= -p "$p"
done | sort -u | tr '\n' ' ')
[ "$owner" = "$kid " ] || fail "the calculator runs as '$owner', not as the child"
waitNoRoom "while the calculator runs"
# The child leaves the calculator by its own key.
xdotool mousemove 640 512
waitUntil "$patience" hasFocus "$calc" || xdotool windowfocus "$calc" 2>/dev/null
xdotool key q
waitRoom "after the calculator"

# The password is typed once the room shows its box (black, where the wall
# is green): keys before it are thrown away.
boxShown() { [ "$(pictureColour 500 200)" = 0,0,0 ]; }
clickSlot $((wayOut - 1))
waitUntil "$patience" boxShown || fail "the grown-ups' entry showed no password box"
xdotool type --delay 80 "$password"
xdotool key Return
waitExit "$sessionPid"
[ "$status" = 0 ] || fail "the grown-ups' entry ended the session with status $status: $(tail -n 3 "$work/session.out")"

# What the session left in the child's home is the child's.
strangers=$(find "$kidHome" ! -user "$kid" 2>/dev/null)
[ -z "$strangers" ] || fail "files in the child's home that are not the child's: $strangers"
[ -s "$log" ] || fail "the session kept no log in $log"

apt remove funhaven || { tail -n 20 "$work/apt.log" >&2; fail "apt remove failed"; }
for f in /usr/bin/funhaven /usr/bin/funhaven-session /usr/bin/qfsetup /usr/share/xsessions/funhaven.desktop; do
    [ -e "$f" ] && fail "$f is left after remove"
done
[ -f "$shelf/QF_HAVEN.DAT" ] || fail "remove took the child's shelf"
# What remove keeps goes with a purge (the package is known to no archive).
dpkg --purge funhaven >>"$work/apt.log" 2>&1 || { tail -n 20 "$work/apt.log" >&2; fail "dpkg --purge failed"; }
installed=""
[ -e /var/lib/funhaven ] && fail "purge left /var/lib/funhaven"
getent group funhaven >/dev/null && fail "purge left the group funhaven"
echo PASS
