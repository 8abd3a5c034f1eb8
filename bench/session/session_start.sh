#!/bin/sh
# What the session's closed doors cost at its start, with ENTRIES desktop
# entries installed (300 by default, a tenth of them browsers, file managers
# and terminals, beside the machine's own):
#   1. the openers' set-up alone (stand-ins, hidden entries), the median of RUNS,
#   2. the whole session from its start to the room on the screen, with the
#      machine's entries only and with ENTRIES more, the median of RUNS each.
# Usage: session_start.sh BUILD_DIR   (RUNS: 5)
set -eu
build=$1
entries=${ENTRIES:-300}
runs=${RUNS:-5}
work=$(mktemp -d "${TMPDIR:-/tmp}/session-bench-XXXXXX")
pids=""
trap 'for p in $pids; do kill "$p" 2>/dev/null; done; chmod -R u+w "$work"; rm -rf "$work"' EXIT
# Interrupted (Ctrl-C, a timeout's SIGTERM), it still removes its folder.
trap 'exit 1' INT TERM HUP
DESTDIR=$work/root cmake --install "$build" --prefix /usr/local >/dev/null
root=$work/root/usr/local

data=$work/data/applications
mkdir -p "$data"
n=0
while [ "$n" -lt "$entries" ]; do
    case $((n % 10)) in
    0) kind='Categories=Network;WebBrowser;
MimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;' ;;
    *) kind='Categories=Game;KidsGame;
MimeType=application/x-game-'$n';' ;;
    esac
    printf '[Desktop Entry]\nType=Application\nName=Program %s\nExec=true %%u\n%s\n' "$n" "$kind" >"$data/bench-$n.desktop"
    n=$((n + 1))
done

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
pids="$pids $!"
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.0f", v[int((NR + 1) / 2)] / 1000000 }'; }

# 1. The set-up alone, as the session runs it.
me=funhaven-session share=$root/share/funhaven libexec=$root/libexec/funhaven
say() { :; }
. "$share/session-setup.sh"
i=0
while [ "$i" -lt "$runs" ]; do
    start=$(now)
    (XDG_DATA_DIRS=$work/data:/usr/share closeOpeners)
    end=$(now)
    echo $((end - start))
    i=$((i + 1))
done >"$work/setup.times"
hidden=$(ls "$XDG_RUNTIME_DIR"/funhaven-session-*/data/applications | wc -l)
echo "openers' set-up, $entries entries more:  $(median <"$work/setup.times") ms  ($hidden entries hidden)"

# 2. The whole start, to the room's window.
shelf=$work/shelf
mkdir -p "$shelf/APPS/T"
printf '#funhaven-exec 1\ntrue\n' >"$shelf/APPS/T/T.RUN"
echo "APPS/T T.RUN * T X.ICO" >"$shelf/QF_HAVEN.DAT"
sessionStart() {
    i=0
    while [ "$i" -lt "$runs" ]; do
        start=$(now)
        XDG_DATA_DIRS=$1 FUNHAVEN_SHELF=$shelf "$root/bin/funhaven-session" >/dev/null 2>&1 &
        session=$!
        until xdotool search --onlyvisible --name '^Funhaven$' >/dev/null 2>&1; do sleep 0.01; done
        end=$(now)
        kill "$session"
        wait "$session" 2>/dev/null || true
        while pgrep -f "openbox --sm-disable --config-file $root" >/dev/null; do sleep 0.05; done
        echo $((end - start))
        i=$((i + 1))
    done | median
}
echo "session start to the room, this machine's entries:      $(sessionStart /usr/share) ms"
echo "session start to the room, $entries entries more:  $(sessionStart "$work/data:/usr/share") ms"
