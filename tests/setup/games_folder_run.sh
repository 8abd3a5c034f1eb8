#!/bin/sh
# Debian's children's games live in /usr/games, which neither sudo's PATH
# nor a display manager's need hold. A parent with sudo's PATH adds Tux
# Math; check passes it and flags a hand-written entry whose argument file
# is cut short; funhaven, run with a PATH without /usr/games, runs nothing
# for the flagged entry and starts Tux Math from the shelf, and the room
# comes back when it ends.
# Usage: games_folder_run.sh QFSETUP FUNHAVEN
# Exit status 77 (skipped) when funhaven is not built or tuxmath is missing.
set -u
qfsetup=$1
funhaven=${2:-}
[ -n "$funhaven" ] && [ -x "$funhaven" ] || { echo "funhaven is not built: skipped"; exit 77; }
[ -x /usr/games/tuxmath ] || { echo "tuxmath is not installed: skipped"; exit 77; }
. "$(dirname "$0")/../xvfb/session.sh"
startSession
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_STATE_HOME="$work/home/.state"
mkdir -p "$HOME"
shelf=$work/shelf
sudoPath=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

PATH=$sudoPath "$qfsetup" list --installed >"$work/installed.txt" 2>&1 || fail "qfsetup list --installed failed"
grep -q '^tuxmath ' "$work/installed.txt" || fail "list --installed with sudo's PATH does not offer tuxmath"
PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games "$qfsetup" list --installed >"$work/installed-user.txt" 2>&1
cmp -s "$work/installed.txt" "$work/installed-user.txt" ||
    fail "list --installed depends on the caller's PATH: $(diff "$work/installed.txt" "$work/installed-user.txt")"
PATH=$sudoPath "$qfsetup" --shelf "$shelf" add tuxmath >"$work/add.log" 2>&1 ||
    fail "qfsetup add tuxmath with sudo's PATH: $(cat "$work/add.log")"
printf '#funhaven-exec 1\n/usr/games/tuxmath\n--fullscreen\n' | cmp -s - "$shelf/APPS/TUXMATH/TUXMATH.RUN" ||
    fail "the argument file does not name /usr/games/tuxmath: $(cat "$shelf/APPS/TUXMATH/TUXMATH.RUN")"
# The desktop entry's Name ends in a space; the title does not.
grep -q ' Tux_Math ' "$shelf/QF_HAVEN.DAT" || fail "the title is not Tux_Math: $(cat "$shelf/QF_HAVEN.DAT")"
PATH=$sudoPath "$qfsetup" --shelf "$shelf" check >"$work/check.log" 2>&1 || fail "check: $(cat "$work/check.log")"
# Entry for entry: what check flags the session does not run.
mkdir -p "$shelf/APPS/CUT"
printf '#funhaven-exec 1\n/usr/games/tuxmath\n--fullscreen' >"$shelf/APPS/CUT/CUT.RUN"
printf 'APPS/CUT CUT.RUN * Cut ICONS/TUXMATH.ICO\r\n' >>"$shelf/QF_HAVEN.DAT"
PATH=$sudoPath "$qfsetup" --shelf "$shelf" check >"$work/check.log" 2>&1 && fail "check passed a cut argument file"
grep -q '^line 2: the argument file APPS/CUT/CUT.RUN cannot be used' "$work/check.log" ||
    fail "check did not flag line 2: $(cat "$work/check.log")"
[ "$(wc -l <"$work/check.log")" = 1 ] || fail "check flagged more than line 2: $(cat "$work/check.log")"

PATH=/usr/bin:/bin "$funhaven" --shelf "$shelf" >"$work/funhaven.log" 2>&1 &
funhavenPid=$!
pids="$funhavenPid $pids"
findWindow >/dev/null || fail "funhaven showed no room"
log=$XDG_STATE_HOME/funhaven/funhaven.log
# Tux Math on this test's display only: other tests may run their own.
ourTuxmath() {
    for p in $(pgrep -f '^/usr/games/tuxmath'); do
        tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" && echo "$p" && return 0
    done
    return 1
}
nothingRun() { grep -q 'entry 2 (APPS/CUT CUT.RUN): nothing run: the argument file' "$log" 2>/dev/null; }
for _ in $(seq 300); do
    clickPicture 97 150
    nothingRun && break
    sleep 0.2
done
nothingRun || fail "the session did not refuse entry 2 ($(tail -n 3 "$log" 2>/dev/null))"
ourTuxmath >/dev/null && fail "the cut entry started Tux Math"
findWindow >/dev/null || fail "the room did not come back after entry 2"
# The room takes clicks once its shelf is drawn; the first slot until Tux
# Math runs.
tuxmathPid=
for _ in $(seq 300); do
    clickPicture 64 150
    tuxmathPid=$(ourTuxmath) && break
    sleep 0.2
done
[ -n "$tuxmathPid" ] ||
    fail "a click on Tux Math's icon started no /usr/games/tuxmath ($(tail -n 3 "$log" 2>/dev/null))"
kill "$tuxmathPid"
timeout 5 sh -c "while kill -0 $tuxmathPid 2>/dev/null; do sleep 0.1; done" || kill -KILL "$tuxmathPid"
findWindow >/dev/null || fail "the room did not come back after Tux Math ended"
kill "$funhavenPid"
waitExit "$funhavenPid"
echo "Tux Math from /usr/games: added with sudo's PATH, checked, run by a session without /usr/games"
