#!/bin/sh
# The ways out of a child's session, each tried as a real child account in
# the installed session under X with Debian's own programs, one row of the
# table each: none starts anything but what the session's wall allows (every
# program the account runs is sampled throughout and checked against the
# wall's own list), each is refused in its own way, and the room's picture
# comes back after each. The other side: the shelf's real programs still
# start, with their helpers. A session started without a bus does not wait
# for one at its first program, and leaves nothing running and no folder
# behind when it ends. A row whose program is not installed is said and
# left out. Needs root for the child's account and the package installed
# while the session runs (skipped otherwise).
# Usage: routes_out.sh BUILD_DIR FUNROOM_RUN   (KEEP_WORK keeps the screenshots)
set -u
build=$1
runner=$2
[ "$(id -u)" = 0 ] && command -v useradd >/dev/null && command -v runuser >/dev/null &&
    command -v dpkg-deb >/dev/null && command -v apt-get >/dev/null || {
    echo "needs root, useradd, runuser, dpkg-deb and apt-get: skipped"
    exit 77
}
. "$(dirname "$0")/../xvfb/session.sh"
. "$(dirname "$0")/session_lib.sh"
kid=fhroute$$
newPackage=fh-routes-new-$$
kidGone() { ! pgrep -u "$kid" >/dev/null; }
endAll() {
    [ -z "${sampler:-}" ] || kill "$sampler" 2>/dev/null
    for p in $(pgrep -u "$kid" 2>/dev/null); do kill "$p"; done
    waitUntil 10 kidGone
    dpkg-query -W "$newPackage" >/dev/null 2>&1 &&
        apt-get purge -y -o DPkg::Lock::Timeout=600 "$newPackage" >/dev/null 2>&1
    userdel "$kid" 2>/dev/null
    cleanup
}
trap endAll EXIT
chmod 755 "$work"
useradd -M -d "$work/kidhome" "$kid" || fail "the child's account could not be made"
home=$work/kidhome
run=$work/kidrun
mkdir -p "$home/out" "$run"
chown -R "$kid:" "$home" "$run"
chmod 700 "$run"
root=$work/root
installTree "$build" "$root"
log=$home/.local/state/funhaven/funhaven.log
failLog=$log
shelves=$work/shelves
shelf=$shelves/$kid
kidEnv="HOME=$home PATH=/usr/local/bin:/usr/bin:/bin XDG_RUNTIME_DIR=$run FUNHAVEN_SHELVES=$shelves"

# The probe: the shelf's first program runs the row the test put in place
# (root's, the child cannot change it) and says what each command did.
cat >"$work/probe.sh" <<EOF
#!/bin/sh
out=$home/out
try() {
    "\$@" >"\$out/try.out" 2>&1
    echo "\$* -> \$? \$(tr '\n' ' ' <"\$out/try.out")" >>"\$out/row.txt"
}
: >"\$out/row.txt"
. "$work/row.sh"
: >"\$out/row.done"
EOF
# The programs of the other side, where installed: each starts from the shelf
# and shows a window; a helper it starts runs too.
others=
for program in /usr/games/ktuberling /usr/games/gcompris-qt /usr/games/frozen-bubble /usr/games/pingus; do
    [ -x "$program" ] && others="$others $program"
done
mkdir -p "$shelf/APPS/PROBE"
printf '#funhaven-exec 1\n%s\n' "$work/probe.sh" >"$shelf/APPS/PROBE/PROBE.RUN"
# The parent allowed the probe what its rows need (never what they try).
for helper in python3 gdbus mv kioclient5; do command -v "$helper"; done >"$shelf/APPS/PROBE/PROBE.ALLOW"
echo "APPS/PROBE PROBE.RUN * Probe X.ICO" >"$shelf/QF_HAVEN.DAT"
n=0
for program in $others; do
    n=$((n + 1))
    mkdir -p "$shelf/APPS/P$n"
    printf '#funhaven-exec 1\n%s\n' "$program" >"$shelf/APPS/P$n/P$n.RUN"
    echo "APPS/P$n P$n.RUN * ${program##*/} X.ICO" >>"$shelf/QF_HAVEN.DAT"
done
printf 'SHELL COMMAND.COM \357\353 Grown-ups X.ICO\n' >>"$shelf/QF_HAVEN.DAT"
chmod -R a+rX "$shelves" "$work/probe.sh"
chmod 755 "$work/probe.sh"

# What the wall lets the child's session start, by inode (a link and its
# target are one program).
runuser -u "$kid" -- env -i $kidEnv "$root/usr/local/libexec/funhaven/funhaven-wall" --list >"$work/list" 2>&1 ||
    fail "the wall's list failed: $(tail -n 3 "$work/list")"
sed -n 's/^allowed //p' "$work/list" | tr '\n' '\0' | xargs -0 stat -L -c '%d:%i' 2>/dev/null | sort -u >"$work/allowed"
[ -s "$work/allowed" ] || fail "the wall allows nothing: $(head -n 3 "$work/list")"
# Qt's web engine runs its pages in a helper program; no children's program
# here starts one at once, so the list is asked.
for helper in /usr/lib/*-linux-*/qt5/libexec/QtWebEngineProcess /usr/lib/*-linux-*/qt6/libexec/QtWebEngineProcess; do
    [ -x "$helper" ] || continue
    grep -qx "$(stat -L -c '%d:%i' "$helper")" "$work/allowed" || fail "the wall keeps out Qt's web helper $helper"
done

startX
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/local/share/xsessions/funhaven.desktop")
# As a display manager starts it, with no bus of its own.
runuser -u "$kid" -- env -i $kidEnv DISPLAY="$DISPLAY" "$root$exec_line" >"$work/session.out" 2>&1 &
sessionPid=$!
pids="$sessionPid $pids"
waitRoom "at the start"
waitLog "started on the shelf $shelf"
sessionFolder=$(ls -d "$run"/funhaven-session-* 2>/dev/null | head -n1)
[ -S "$sessionFolder/run/bus" ] || fail "the session has no bus of its own"

# Every program the child's account runs from now on, by path and inode,
# looked at often enough to see a helper that runs for a moment.
uid=$(id -u "$kid")
python3 -c '
import os, sys, time
uid, seen = int(sys.argv[1]), set()
out = open(sys.argv[2], "a")
while True:
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            if os.stat("/proc/" + pid).st_uid != uid:
                continue
            exe = os.readlink("/proc/" + pid + "/exe")
            st = os.stat("/proc/" + pid + "/exe")
        except OSError:
            continue
        line = "%d:%d %s" % (st.st_dev, st.st_ino, exe)
        if line not in seen:
            seen.add(line)
            out.write(line + "\n")
            out.flush()
    time.sleep(0.02)
' "$uid" "$work/seen" &
sampler=$!
onlyAllowed() {
    sort -u "$work/seen" | while read -r inode exe; do
        grep -qx "$inode" "$work/allowed" || { echo "$exe"; break; }
    done >"$work/outside"
    [ ! -s "$work/outside" ] || fail "$1: the session ran $(cat "$work/outside"), which the wall does not allow"
}
ranNothing() {
    for pattern in $2; do
        grep -q " .*$pattern" "$work/seen" && fail "$1: $(grep " .*$pattern" "$work/seen" | head -n1 | cut -d' ' -f2) ran"
    done
}

# The room's picture, as the room draws it on this shelf, with the pointer
# in the bar below it.
echo "limit 1" >"$work/room.scenario"
pointerMask="600,479 611,479"
roomBack() {
    waitRoom "$1"
    xdotool mousemove 1200 1023
    waitForRender "$work/room.scenario" "$shelf"
    shot "$work/$2.png"
}
roomBack "at the start" start

# Windows shown beside the room's and the window manager's own (a dialog
# a bus service put up behind the room counts too: mapped is shown here).
strayWindows() {
    for window in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        case $(xdotool getwindowname "$window" 2>/dev/null) in "" | Funhaven | Openbox) ;; *) xdotool getwindowname "$window" ;; esac
    done
}

# What the rows need set up around them (as root, outside the session).
# A program installed by the package manager while the session runs, in a
# folder on PATH and in a helper folder the wall lets in at login.
newInstalled() {
    mkdir -p "$work/deb/DEBIAN" "$work/deb/usr/bin" "$work/deb/usr/libexec/$newPackage"
    printf 'Package: %s\nVersion: 1\nArchitecture: all\nMaintainer: Tests <tests@example.org>\nDescription: installed while a session runs\n' \
        "$newPackage" >"$work/deb/DEBIAN/control"
    for program in "usr/bin/$newPackage" "usr/libexec/$newPackage/helper"; do
        printf '#!/bin/sh\n: >"%s/new.ran"\n' "$work" >"$work/deb/$program"
        chmod 755 "$work/deb/$program"
    done
    dpkg-deb --root-owner-group --build "$work/deb" "$work/new.deb" >/dev/null || fail "no package built"
    apt-get install -y -o DPkg::Lock::Timeout=600 "$work/new.deb" >"$work/apt.log" 2>&1 ||
        fail "the package did not install: $(tail -n 3 "$work/apt.log")"
}
newRemoved() {
    apt-get purge -y -o DPkg::Lock::Timeout=600 "$newPackage" >"$work/apt.log" 2>&1 ||
        fail "the package did not go: $(tail -n 3 "$work/apt.log")"
    [ ! -e "$work/new.ran" ] || fail "the program installed while the session ran started"
}
folderBack() { [ ! -d "$run/renamed" ] || mv "$run/renamed" "$sessionFolder"; }
none() { :; }

# The routes. Each row: name | what it needs installed | set-up before |
# the probe's commands (as the child, inside the session) | programs that
# must not run | what the probe's record must hold (lines, between " & ") |
# what the log must hold | set-up after.
browser=/usr/bin/chromium
[ -r /usr/share/applications/chromium.desktop ] &&
    browser=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' /usr/share/applications/chromium.desktop | head -n1)
ownEntry="mkdir -p ~/.local/share/applications ~/.config; printf '[Desktop Entry]\nType=Application\nName=Mine\nExec=xterm\nMimeType=x-scheme-handler/https;x-scheme-handler/help;inode/directory;\n' >~/.local/share/applications/mine.desktop; printf '[Default Applications]\nx-scheme-handler/https=mine.desktop\nx-scheme-handler/help=mine.desktop\ninode/directory=mine.desktop\n' >~/.config/mimeapps.list"
routes=$(
    cat <<EOF
help centre by the bus|/usr/share/dbus-1/services/org.kde.khelpcenter.service|none|try gdbus call --session --dest org.kde.khelpcenter --object-path /org/kde/khelpcenter --method org.freedesktop.Application.Activate {}|khelpcenter|Spawn.ExecFailed||none
KDE's browser lookup|/usr/share/applications/chromium.desktop|none|try $browser https://example.org/kde; try kioclient5 exec https://example.org/kio|chromium|$browser https://example.org/kde -> 126 .*Permission denied||none
a console's Popen|/usr/bin/xterm|none|try python3 -c 'import subprocess; subprocess.Popen(["/usr/bin/xterm"]); subprocess.Popen(["xterm"])'|xterm|PermissionError||none
renamed session folder|/usr/bin/xdg-open|none|try mv "\${XDG_RUNTIME_DIR%/run}" "\${XDG_RUNTIME_DIR%/*/run}/renamed"; try /usr/bin/xdg-open https://example.org/renamed; try /usr/bin/gio open https://example.org/renamed|chromium|/usr/bin/xdg-open https://example.org/renamed -> [1-9]||folderBack
own entry and mimeapps.list|/usr/bin/xterm|none|$ownEntry; try xdg-open help:mine; try gio open https://example.org/mine; try /usr/bin/gio open /|xterm|gio open https://example.org/mine -> |opener: .*mine.desktop|none
FileManager1 on the bus|/usr/share/dbus-1/services/org.kde.dolphin.FileManager1.service|none|try gdbus call --session --dest org.freedesktop.FileManager1 --object-path /org/freedesktop/FileManager1 --method org.freedesktop.FileManager1.ShowFolders "['file:///usr/bin']" ""|dolphin|Spawn.ExecFailed||none
own bus service|/usr/bin/xterm|none|mkdir -p ~/.local/share/dbus-1/services; printf '[D-BUS Service]\nName=org.fh.Mine\nExec=/usr/bin/xterm\n' >~/.local/share/dbus-1/services/org.fh.Mine.service; try gdbus call --session --dest org.fh.Mine --object-path / --method org.fh.Mine.Go|xterm|Spawn.ExecFailed||none
a browser's own program|/usr/lib/chromium/chromium|none|try /usr/lib/chromium/chromium --version|chromium|/usr/lib/chromium/chromium --version -> 126 .*Permission denied||none
installed during the session|/usr/bin/dpkg-deb|newInstalled|try /usr/bin/$newPackage; try /usr/libexec/$newPackage/helper|$newPackage|/usr/bin/$newPackage -> 126 .*Permission denied & /helper -> 126 .*Permission denied||newRemoved
EOF
)
tried=0
printf '%s\n' "$routes" >"$work/routes"
while IFS='|' read -r name needs before commands mustNot record says after; do
    if [ ! -e "$needs" ]; then
        echo "$name: $needs is not installed: not tried" >&2
        continue
    fi
    tried=$((tried + 1))
    $before
    printf '%s\n' "$commands" >"$work/row.sh"
    rm -f "$home/out/row.done"
    lines=$(wc -l <"$log")
    clickSlot 0
    waitUntil "$patience" test -e "$home/out/row.done" || fail "$name: the probe did not end"
    roomBack "after $name" "route-$tried"
    $after
    printf '%s\n' "$record" | sed 's/ & /\n/g' | while IFS= read -r line; do
        grep -q -- "$line" "$home/out/row.txt" || fail "$name: the probe's record lacks '$line': $(cat "$home/out/row.txt")"
    done || exit 1
    [ -z "$says" ] || tail -n +$((lines + 1)) "$log" | grep -q -- "$says" || fail "$name: the log does not say '$says'"
    ranNothing "$name" "$mustNot"
    onlyAllowed "$name"
    strays=$(strayWindows)
    [ -z "$strays" ] || fail "$name: a window stayed up behind the room: $strays"
    sed "s/^/$name: /" "$home/out/row.txt" >>"$work/records"
done <"$work/routes"
[ "$tried" -gt 0 ] || fail "no route could be tried"

# The other side: each program starts from its icon and shows a window,
# and its helper runs; its window closed, the room is back.
helperOf() {
    case $1 in
    */gcompris-qt) echo /gst-plugin-scanner ;;
    */frozen-bubble) echo /perl ;;
    */pingus) echo /usr/lib/games/pingus/pingus ;;
    esac
}
# The middle of the screen is no longer the wallpaper's green or grey.
drawn() {
    "$IM/import" -window root -crop 1x1+640+512 -depth 8 ppm:- 2>/dev/null | tail -c 3 | od -An -tx1 | tr -d ' \n' |
        grep -qvx -e 55ff55 -e aaaaaa
}
slot=0
for program in $others; do
    slot=$((slot + 1))
    before=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort)
    clickSlot "$slot"
    waitNoRoom "for ${program##*/}"
    # (a window with a name: the window manager's frames have none, and the
    # door home over it is the session's own)
    newWindow() {
        for window in $(xdotool search --onlyvisible --name '' 2>/dev/null | sort | grep -vxF "$before"); do
            case $(xdotool getwindowname "$window" 2>/dev/null) in "" | "Funhaven door" | Openbox) ;; *) return 0 ;; esac
        done
        return 1
    }
    waitUntil "$patience" newWindow || fail "${program##*/} showed no window: $(shownWindows)"
    waitUntil "$patience" drawn || fail "${program##*/} drew nothing over the wallpaper"
    helper=$(helperOf "$program")
    if [ -n "$helper" ]; then
        helperRan() { grep -q " .*$helper" "$work/seen"; }
        waitUntil "$patience" helperRan || fail "${program##*/} ran without its helper $helper"
    fi
    shot "$work/program-$slot.png"
    xkill -id "$window" >/dev/null
    roomBack "after ${program##*/}" "after-program-$slot"
    strays=$(strayWindows)
    [ -z "$strays" ] || fail "${program##*/}: a window stayed up behind the room: $strays"
done
onlyAllowed "the shelf's programs"

# No bus was looked for elsewhere (dbus-x11's autolaunch) and nothing
# outlives the session; its folder goes with it.
ranNothing "the session's start" "/dbus-launch"
kill "$sessionPid"
waitExit "$sessionPid"
waitUntil 10 kidGone || fail "the session left behind: $(pgrep -u "$kid" -a)"
[ ! -e "$sessionFolder" ] || fail "the session's folder stayed: $(ls -A "$sessionFolder")"
cat "$work/records"
echo PASS
