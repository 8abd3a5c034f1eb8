#!/bin/sh
# The installed session keeps a child from leaving through what programs
# may do: programs outside the shelf do not start, whatever their path or
# the bus that asks (programs get the session's own bus);
# xdg-open, gio open and a Qt program's help key open no browser or
# file manager and are logged; the desktop's browser and file manager
# entries are hidden, yet a browser on the shelf still starts from its
# icon; Ctrl+Alt+Backspace no longer kills the X server although the
# keyboard settings asked for it; a killed window manager is back at once
# and programs fill the screen again. Usage: doors_test.sh BUILD_DIR
set -u
build=$1
. "$(dirname "$0")/../xvfb/session.sh"
. "$(dirname "$0")/session_lib.sh"
root=$work/root
installTree "$build" "$root"

# A browser and a file manager that would show a window of their own, made
# the defaults, as an installed desktop would have them.
data=$work/data
mkdir -p "$data/applications" "$work/home/.config" "$work/run"
chmod 700 "$work/run"
cat >"$data/applications/fh-browser.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Fh Browser
Exec=xmessage -name fhbrowser browser %u
Categories=Network;WebBrowser;
MimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;
EOF
mkdir -p "$data/applications/fh"
cat >"$data/applications/fh/files.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Fh Files
Exec=xmessage -name fhfiles files %U
MimeType=inode/directory;
EOF
cat >"$data/applications/fh-game.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Fh Game
Exec=xmessage -name fhgame game %u
Categories=Game;
MimeType=x-scheme-handler/fhgame;
EOF
update-desktop-database "$data/applications"
# A browser's entry the child saved in its own data folder, which comes
# before every folder of the system.
mkdir -p "$work/home/.local/share/applications"
cat >"$work/home/.local/share/applications/fh-sneaky.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Sneaky
Exec=xmessage -name fhsneaky sneaky %u
MimeType=x-scheme-handler/http;
EOF
cat >"$work/home/.config/mimeapps.list" <<EOF
[Default Applications]
x-scheme-handler/https=fh-browser.desktop
x-scheme-handler/http=fh-sneaky.desktop
inode/directory=fh-files.desktop
x-scheme-handler/fhgame=fh-game.desktop
EOF

# Programs a child must not reach: a copy of a program of the shelf in a
# folder of its own, and what of these is installed: a terminal, a
# browser's real program under /usr/lib, KDE's and GNOME's help centres.
mkdir "$work/own"
cp /usr/bin/xmessage "$work/own/xmessage"
routes=$work/own/xmessage
for program in /usr/bin/xterm /usr/lib/chromium/chromium /usr/bin/khelpcenter /usr/bin/yelp; do
    [ -x "$program" ] && routes="$routes $program"
done

# Services a bus would start: a file manager's, installed, and one the
# child saved in its own folder. Each leaves a mark if it ever runs.
mkdir -p "$data/dbus-1/services" "$work/home/.local/share/dbus-1/services"
for service in org.freedesktop.FileManager1 org.fh.Sneaky; do
    printf '#!/bin/sh\n: >"%s/%s.ran"\n' "$work" "$service" >"$work/own/$service"
    chmod +x "$work/own/$service"
done
printf '[D-BUS Service]\nName=org.freedesktop.FileManager1\nExec=%s\n' "$work/own/org.freedesktop.FileManager1" \
    >"$data/dbus-1/services/org.freedesktop.FileManager1.service"
printf '[D-BUS Service]\nName=org.fh.Sneaky\nExec=%s\n' "$work/own/org.fh.Sneaky" \
    >"$work/home/.local/share/dbus-1/services/org.fh.Sneaky.service"

# What a program of the shelf may try, and what GIO then offers it.
cat >"$work/probe.sh" <<EOF
#!/bin/sh
xdg-open https://example.org
gio open https://example.org
gio open /
# A GTK program opens its links through GIO itself, not through a program on PATH.
/usr/bin/gio open https://example.org/gtk
/usr/bin/gio open /
/usr/bin/gio open http://example.org/own
sensible-browser https://example.org/sensible
"\$BROWSER" https://example.org/browser
for kind in x-scheme-handler/https inode/directory x-scheme-handler/fhgame; do
    echo "\$kind: \$(gio mime "\$kind" 2>&1 | tr '\n' ' ')"
done >"$work/mime.txt"
# The session's bus, and what it starts.
echo "\$DBUS_SESSION_BUS_ADDRESS" >"$work/bus-address.txt"
gdbus call --session --dest org.freedesktop.FileManager1 --object-path /org/freedesktop/FileManager1 \
    --method org.freedesktop.FileManager1.ShowFolders "['file:///usr/bin']" "" >/dev/null 2>&1
gdbus call --session --dest org.fh.Sneaky --object-path / --method org.fh.Sneaky.Go >/dev/null 2>&1
# Started by their paths, past every stand-in: the wall lets none of them
# start (126: not executable), whoever asks.
# What does start is ended a second later.
started=
for program in $routes; do
    "\$program" --version >/dev/null 2>&1 &
    started="\$started \$!"
done
sleep 1
for pid in \$started; do kill "\$pid" 2>/dev/null; done
set -- $routes
for pid in \$started; do
    wait "\$pid"
    echo "\$1 \$?"
    shift
done >"$work/routes.txt"
touch "$work/probe.done"
EOF
chmod +x "$work/probe.sh"

shelf=$work/shelf
mkdir -p "$shelf/APPS/PROBE" "$shelf/APPS/CALC" "$shelf/APPS/WEB" "$shelf/APPS/TUBER" "$shelf/APPS/OPEN"
printf '#funhaven-exec 1\n%s\n' "$work/probe.sh" >"$shelf/APPS/PROBE/PROBE.RUN"
printf 'touch\ngdbus\n' >"$shelf/APPS/PROBE/PROBE.ALLOW"
printf '#funhaven-exec 1\nxcalc\n' >"$shelf/APPS/CALC/CALC.RUN"
printf '#funhaven-exec 1\nxmessage\n-name\nfhbrowser\nthe browser the parent chose\n' >"$shelf/APPS/WEB/WEB.RUN"
tuber=$(PATH=$PATH:/usr/games command -v ktuberling)
printf '#funhaven-exec 1\n%s\n' "$tuber" >"$shelf/APPS/TUBER/TUBER.RUN"
# gio put on the shelf by the grown-up is the real one, and GIO still
# starts an entry that opens no door.
printf '#funhaven-exec 1\ngio\nopen\nfhgame:from-the-shelf\n' >"$shelf/APPS/OPEN/OPEN.RUN"
{
    echo "APPS/PROBE PROBE.RUN * Probe X.ICO"
    echo "APPS/CALC CALC.RUN * Calculator X.ICO"
    echo "APPS/WEB WEB.RUN * Browser X.ICO"
    echo "APPS/TUBER TUBER.RUN * Potato X.ICO"
    echo "APPS/OPEN OPEN.RUN * Opener X.ICO"
    printf 'SHELL COMMAND.COM \357\353 Grown-ups X.ICO\n'
} >"$shelf/QF_HAVEN.DAT"

startX
# Programs of KDE need a session bus, as every desktop session has one.
if command -v dbus-daemon >/dev/null 2>&1; then
    dbus-daemon --session --nofork --print-address 3 3>"$work/bus" >/dev/null 2>&1 &
    pids="$pids $!"
    waitUntil "$patience" test -s "$work/bus" || fail "no session bus"
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
fi
setxkbmap -option terminate:ctrl_alt_bksp -option grp:alt_shift_toggle
# (dbus-daemon finds the home by the account, not by HOME: it is told.)
XDG_DATA_DIRS=$data:/usr/share XDG_DATA_HOME=$work/home/.local/share XDG_RUNTIME_DIR=$work/run loginSession "$root"
waitRoom "at the start"

# The server's own keys: off, and the layout's other options kept.
options=$(setxkbmap -query | sed -n 's/^options: *//p')
case ",$options," in *,terminate:*) fail "terminate is still on: $options" ;; esac
case ",$options," in *,grp:alt_shift_toggle,*) ;; *) fail "the other options were lost: $options" ;; esac
xdotool keydown Control_L keydown Alt_L key BackSpace keyup Alt_L keyup Control_L
sleep 0.5
xprop -root -len 0 >/dev/null 2>&1 || fail "Ctrl+Alt+Backspace killed the X server"

# Openers open nothing; each request is logged.
clickSlot 0
waitUntil "$patience" test -e "$work/probe.done" || fail "the probe did not run"
waitRoom "after the probe"
for asked in "xdg-open https://example.org" "gio open https://example.org" "gio open /" \
    "sensible-browser https://example.org/sensible" "x-www-browser https://example.org/browser" \
    "the desktop entry fh-browser.desktop for https://example.org/gtk" "the desktop entry fh-files.desktop for /" \
    "the desktop entry $work/home/.local/share/applications/fh-sneaky.desktop for xmessage -name fhsneaky sneaky http://example.org/own"; do
    grep -q "opener: $asked: not opened" "$log" || fail "no log line for $asked"
done
xdotool search --classname 'fhbrowser|fhfiles|fhsneaky' >/dev/null 2>&1 && fail "a browser or file manager window opened"
for program in $routes; do
    grep -qx "$program 126" "$work/routes.txt" || fail "the wall let $program start: $(cat "$work/routes.txt")"
done
# Programs reach the session's own bus, never the desktop's, and what it
# starts meets the wall too.
case $(cat "$work/bus-address.txt") in
"unix:path=$work/run/funhaven-session-"*/run/bus) ;;
*) fail "the program's bus is not the session's: $(cat "$work/bus-address.txt")" ;;
esac
for service in org.freedesktop.FileManager1 org.fh.Sneaky; do
    [ ! -e "$work/$service.ran" ] || fail "the session's bus started $service"
done
# "Open With" lists no browser and no file manager, but still a game.
grep -q '^x-scheme-handler/https: .*No registered applications' "$work/mime.txt" ||
    fail "GIO still offers a browser: $(cat "$work/mime.txt")"
grep -q '^inode/directory: .*No registered applications' "$work/mime.txt" ||
    fail "GIO still offers a file manager: $(cat "$work/mime.txt")"
grep -q '^x-scheme-handler/fhgame: .*Registered applications:.*fh-game.desktop' "$work/mime.txt" ||
    fail "a game's own entry was hidden too: $(cat "$work/mime.txt")"

# The browser the parent put on the shelf still starts from its icon.
clickSlot 2
browserShown() { browser=$(xdotool search --onlyvisible --classname '^fhbrowser$' 2>/dev/null | head -n1); [ -n "$browser" ]; }
waitUntil "$patience" browserShown || fail "the browser on the shelf did not start"
xkill -id "$browser" >/dev/null
waitRoom "after the browser"

clickSlot 4
gameShown() { game=$(xdotool search --onlyvisible --classname '^fhgame$' 2>/dev/null | head -n1); [ -n "$game" ]; }
waitUntil "$patience" gameShown || fail "gio open on the shelf did not open what it was given"
xkill -id "$game" >/dev/null
waitRoom "after the shelf's gio open"

# The window manager killed: back within two seconds, and a program started
# then fills the screen.
wm=$(pgrep -f -n "openbox --sm-disable --config-file $root") || fail "no window manager of the session"
kill "$wm"
newWm() { pgrep -f "openbox --sm-disable --config-file $root" | grep -vqx "$wm"; }
waitUntil 2 newWm || fail "openbox was not started again within 2 s"
waitLog "funhaven-watch: openbox ended"
waitRoom "after the window manager came back"
clickSlot 1
calc=$(waitWindow XCalc) || fail "the calculator showed no window"
waitUntil "$patience" sh -c "xwininfo -id $calc | grep -q 'geometry 1280x1024'" ||
    fail "the calculator does not fill the screen under the new window manager: $(windowGeometry "$calc")"
xkill -id "$calc" >/dev/null
waitRoom "after the calculator"

# A Qt program's help key: the browser it asks for never opens.
if [ -n "$tuber" ]; then
    clickSlot 3
    tuberWindow=$(waitWindow ktuberling) || fail "the potato game showed no window"
    sleep 2
    timeout 10 xdotool windowactivate --sync "$tuberWindow" 2>/dev/null
    before=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort)
    xdotool key F1
    # With KDE's help centre installed (a recommend of the game) the help key
    # asks for it, else for the manual's web page: a stand-in gets either.
    if command -v khelpcenter >/dev/null 2>&1; then
        waitLog "opener: .*help:.*ktuberling.*: not opened"
    else
        waitLog "opener: xdg-open https://docs.kde.org"
    fi
    sleep 2
    others=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort | comm -13 "$(printf '%s\n' "$before" >"$work/before"; echo "$work/before")" -)
    [ -z "$others" ] || fail "the help key opened a window: $(for w in $others; do xdotool getwindowname "$w"; done)"
    xkill -id "$tuberWindow" >/dev/null
    waitRoom "after the potato game"
else
    echo "ktuberling is not installed: its help key is not tried" >&2
fi

# The session's end ends its window manager too.
kill "$sessionPid"
waitExit "$sessionPid"
noWm() { ! pgrep -f "openbox --sm-disable --config-file $root" >/dev/null; }
waitUntil 5 noWm ||
    fail "the window manager outlived the session"
echo PASS
