# The parts of the child's session that funhaven-session sets up before
# funhaven starts; sourced by it (and by the benchmark). Needs $me, $share,
# $libexec and say().

# The X server's own keys off: no switching to a text console
# (srvrkeys:none) and no killing the server (no terminate:*), the layout's
# other options kept.
serverKeysOff() {
    keep=$(setxkbmap -query 2>/dev/null | sed -n 's/^options: *//p' | tr ',' '\n' |
        grep -v -e '^terminate:' -e '^srvrkeys:' -e '^$' | paste -sd, -)
    setxkbmap -option '' -option "${keep:+$keep,}srvrkeys:none" ||
        say "setxkbmap failed: the console keys and the server's own keys may still work"
}

# The stand-ins for the programs that open a browser, a file manager or a
# terminal are the package's own (libexec/funhaven/openers, first on PATH,
# and $BROWSER): nothing of the child's can rename or change them. The
# session's own folder holds a data folder first in XDG_DATA_DIRS that hides
# every installed desktop entry of such a program, so GIO, KDE and xdg-open
# find none; it is made read-only once filled.
closeOpeners() {
    openers=$libexec/openers
    [ -d "$openers" ] || say "$openers is missing: programs may open a browser"
    disp=$(printf '%s' "$DISPLAY" | tr -c 'A-Za-z0-9.' '_')
    base=${XDG_RUNTIME_DIR:-}
    if [ -z "$base" ] || [ ! -d "$base" ] || [ ! -w "$base" ]; then
        # No runtime folder (a session without a login manager's help): the
        # account's cache, never a guessable name in /tmp.
        base=${XDG_CACHE_HOME:-}
        case $base in /*) ;; *) base=$HOME/.cache ;; esac
        mkdir -p "$base" 2>/dev/null
    fi
    # One of its own for each session, so that the end of the one before on
    # this display (which removes its own) never takes it; what a session
    # killed with its watch left behind goes now.
    for old in "$base/funhaven-session-$disp" "$base/funhaven-session-$disp"-*; do
        [ -e "$old" ] || continue
        chmod -R u+w "$old" 2>/dev/null
        rm -rf "$old"
    done
    session=$base/funhaven-session-$disp-$$
    if ! mkdir -m 700 "$session" 2>/dev/null; then
        say "cannot make $session: programs may open a browser"
        return
    fi
    mkdir "$session/data" "$session/data/applications"
    dirs=${XDG_DATA_DIRS:-}
    [ -n "$dirs" ] || dirs=/usr/local/share:/usr/share
    # The package keeps the system folders' hidden entries, where the child
    # cannot rename them; the session's own folder hides those of the others.
    hidden=/var/lib/funhaven/hidden
    others=$dirs
    if [ -d "$hidden/applications" ]; then
        others=$(printf '%s' "$dirs" | tr ':' '\n' | grep -vx -e /usr/share -e /usr/share/ -e /usr/local/share \
            -e /usr/local/share/ | paste -sd: -)
        dirs=$hidden:$dirs
    fi
    hideDoors "$session/data/applications" "$others" "$openers/desktop-entry"
    chmod -R a-w "$session/data"
    PATH=$openers:$PATH
    BROWSER=$openers/x-www-browser
    XDG_DATA_DIRS=$session/data:$dirs
    FUNHAVEN_OPENERS=$openers
    # GIO starts every desktop entry through this helper: the stand-in's
    # gio-launch-desktop also stops an entry of the child's own
    # (~/.local/share/applications comes before every hidden one).
    GIO_LAUNCH_DESKTOP=$openers/gio-launch-desktop
    export PATH BROWSER XDG_DATA_DIRS FUNHAVEN_OPENERS GIO_LAUNCH_DESKTOP
}

# closeStrangers: in a child's session on the child's own shelf, every
# window shown on the display before the session made any (a login script's
# terminal) is closed, its program with it, and logged.
closeStrangers() {
    shelves=${FUNHAVEN_SHELVES:-}
    case $shelves in /*) ;; *) shelves=/var/lib/funhaven/shelves ;; esac
    [ "$(id -u)" != 0 ] && [ -z "${shelfArg:-}" ] && [ -d "$shelves/$(id -un)" ] || return 0
    for window in $(xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
        xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
        name=$(xwininfo -id "$window" 2>/dev/null | sed -n 's/^xwininfo: Window id: [^ ]* //p' | tr -d '\000-\037')
        say "closed the window $window $name, which the session did not make"
        xkill -id "$window" >/dev/null 2>&1
    done
}

# startBus PID: the session's own bus, behind the wall with the session (so
# what it starts for a program is refused as the program would be), kept
# running by funhaven-watch while PID lives. Programs get a runtime folder of
# the session's own: its "bus" is that bus, its sound sockets lead to the
# account's. Never the desktop's bus, and no bus started behind a program's
# back (a client finds the address set, so it never launches one of its own).
startBus() {
    real=${XDG_RUNTIME_DIR:-}
    run=${session:-}/run
    if [ -z "${session:-}" ] || ! mkdir -m 700 "$run" 2>/dev/null; then
        say "no runtime folder of the session's own: programs have no session bus"
        DBUS_SESSION_BUS_ADDRESS=disabled:
        export DBUS_SESSION_BUS_ADDRESS
        return
    fi
    # The compositor's socket too, where the session is a Wayland one.
    display=
    case ${WAYLAND_DISPLAY:-} in "" | */*) ;; *) display=$WAYLAND_DISPLAY ;; esac
    if [ -n "$real" ] && [ -d "$real" ]; then
        for shared in pulse pipewire-0 pipewire-0.lock pipewire-0-manager pipewire-0-manager.lock; do
            [ -e "$real/$shared" ] && ln -s "$real/$shared" "$run/$shared"
        done
        if [ -n "$display" ] && [ -e "$real/$display" ]; then
            ln -s "$real/$display" "$run/$display"
            ln -s "$real/$display.lock" "$run/$display.lock"
        fi
    fi
    DBUS_SESSION_BUS_ADDRESS=unix:path=$run/bus
    XDG_RUNTIME_DIR=$run
    export DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR
    if ! command -v dbus-daemon >/dev/null 2>&1; then
        say "dbus-daemon is not installed: programs have no session bus"
        return
    fi
    cat >"$run/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:path=$run/bus</listen>
  <auth>EXTERNAL</auth>
  <standard_session_servicedirs/>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    # The watch ends with the session; then the session's folder goes too
    # (a shell of its own, not a copy of the session's script, which would
    # look like a second session).
    (sh -c '"$0" "$1" dbus-daemon --nofork --nopidfile --config-file="$2/run/bus.conf"
        chmod -R u+w "$2" 2>/dev/null
        rm -rf "$2"' "$libexec/funhaven-watch" "$1" "$session" </dev/null >/dev/null 2>&1 &)
    # A program that starts at once finds the bus there.
    for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
        [ -S "$run/bus" ] && return
        sleep 0.1
    done
    say "the session bus did not start: programs have no session bus"
}

# The awk function door(FILE): 1 when the desktop entry's Categories hold
# WebBrowser, FileManager, TerminalEmulator or Documentation, or its
# MimeType claims http, https, folders or help pages (a help centre's help:
# and ghelp:, so a help key falls back to a web page, which the stand-in
# stops).
doorTest='
        function door(file,    line, group, key, value, n, i, parts, found) {
            group = ""; found = 0
            while ((getline line < file) > 0) {
                if (line ~ /^\[/) { group = line; continue }
                if (group != "[Desktop Entry]") continue
                if (line !~ /^(Categories|MimeType)[ \t]*=/) continue
                key = line; sub(/[ \t]*=.*/, "", key)
                value = line; sub(/^[^=]*=[ \t]*/, "", value)
                n = split(value, parts, ";")
                for (i = 1; i <= n; i++) {
                    if (key == "Categories" && parts[i] ~ /^(WebBrowser|FileManager|TerminalEmulator|Documentation)$/) found = 1
                    if (key == "MimeType" && parts[i] ~ /^(x-scheme-handler\/(https?|help|ghelp)|inode\/directory)$/) found = 1
                }
            }
            close(file)
            return found
        }
'

# hideDoors OUT DIRS STANDIN: for every desktop entry in DIRS' applications
# folders (the first of each id) that door() calls a door, an entry of the same id in OUT that says Hidden=true. Its Exec is
# the stand-in, for what still starts it by its id (a default named in
# mimeapps.list): that opens nothing and no error shows.
hideDoors() {
    out=$1
    printf '%s\n' "$2" | tr ':' '\n' | while IFS= read -r d; do
        case $d in /*) ;; *) continue ;; esac
        [ -d "$d/applications" ] || continue
        find -L "$d/applications" -name '*.desktop' -type f 2>/dev/null | sed "s|^|$d/applications	|"
    done | awk -F '\t' -v out="$out" '
        '"$doorTest"'
        {
            relative = substr($2, length($1) + 2)
            id = relative; gsub("/", "-", id)
            if (id in seen) next
            seen[id] = 1
            if (door($2)) print id
        }' | while IFS= read -r id; do
        printf '[Desktop Entry]\nType=Application\nName=%s\nHidden=true\nNoDisplay=true\nExec=%s %s %%U\n' \
            "$id" "$3" "$id" >"$out/$id"
    done
}

# watchWindowManager PID: openbox on the session's settings, kept running
# by funhaven-watch while PID (the session) lives: started again at once
# whenever it ends, given up after five ends in a row that came within two
# seconds of its start, ended with the session. The watch sleeps until one
# of them ends.
watchWindowManager() {
    if ! command -v openbox >/dev/null 2>&1; then
        say "openbox is not installed: programs run without a window manager"
        return
    fi
    # In a subshell, so neither the watch nor the window manager is a child
    # of funhaven, which waits for all of its children.
    ("$libexec/funhaven-watch" --x-display "$1" openbox --sm-disable --config-file "$share/openbox/rc.xml" \
        </dev/null &)
    # A program that maps its window while the window manager is still taking
    # over the screen may wait for it in vain: give it two seconds to be ready.
    for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}
