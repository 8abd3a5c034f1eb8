#!/bin/sh
# funhaven-session --help and --version print and exit, touching nothing
# (no keyboard settings, no window manager, no folders); without a display
# it says so in one line. Usage: session_help.sh BUILD_DIR VERSION
set -u
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
fail() { echo "FAIL: $*" >&2; exit 1; }
DESTDIR=$work/root cmake --install "$build" --prefix /usr/local >/dev/null || fail "cmake --install failed"
session=$work/root/usr/local/bin/funhaven-session
# Every program the session would start leaves a mark.
mkdir "$work/bin" "$work/home"
for p in setxkbmap xsetroot openbox xprop; do
    printf '#!/bin/sh\necho %s >>"%s/started"\n' "$p" "$work" >"$work/bin/$p"
    chmod +x "$work/bin/$p"
done
run() { env -i PATH="$work/bin:/usr/bin:/bin" HOME="$work/home" XDG_RUNTIME_DIR="$work/home" "$@"; }

out=$(DISPLAY=:0 run "$session" --help) || fail "--help failed"
case $out in "Usage: funhaven-session"*) ;; *) fail "--help printed: $out" ;; esac
[ "$(DISPLAY=:0 run "$session" --quiet --version)" = "funhaven-session $version" ] || fail "--version is wrong"
# The door's help is the parent's to read, in the parent's language.
door=$work/root/usr/local/bin/funhaven-door
case $(run "$door" --help) in "Usage: funhaven-door"*) ;; *) fail "the door's --help is not English by default" ;; esac
case $(run env LANG=C.UTF-8 LANGUAGE=de "$door" --help) in
    "Aufruf: funhaven-door"*) ;; *) fail "the door's --help is not German with LANGUAGE=de" ;; esac
[ ! -e "$work/started" ] || fail "--help or --version started $(cat "$work/started")"
[ -z "$(ls -A "$work/home")" ] || fail "--help or --version made $(ls -A "$work/home")"

err=$(run "$session" 2>&1 >/dev/null) && fail "no display, yet it went on"
[ "$err" = "funhaven-session: no display: DISPLAY is not set" ] || fail "without DISPLAY it said: $err"
rm "$work/bin/xprop"
err=$(run env DISPLAY=:424242 "$session" 2>&1 >/dev/null) && fail "a display that cannot be opened, yet it went on"
[ "$err" = "funhaven-session: no display: :424242 cannot be opened" ] || fail "with a dead DISPLAY it said: $err"
[ ! -e "$work/started" ] || fail "without a display it started $(cat "$work/started")"
echo PASS
