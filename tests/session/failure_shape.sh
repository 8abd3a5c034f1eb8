#!/bin/sh
# Every program reports a failure in one shape on standard error:
# "PROGRAM: what went wrong: why", one line.
# Usage: failure_shape.sh FUNROOM TUMBLER FUNHAVEN QFSETUP
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
mkdir -p "$work/shelf/QF_HAVEN.DAT"
fails=0
# expect NAME PATTERN COMMAND...: the first line COMMAND writes on standard
# error matches PATTERN (a case pattern).
expect() {
    name=$1 pattern=$2
    shift 2
    line=$(cd "$work" && "$@" 2>&1 >/dev/null </dev/null | head -n 1)
    # shellcheck disable=SC2254
    case $line in
        $pattern) ;;
        *) echo "FAIL: $name wrote: $line"; fails=1 ;;
    esac
}
expect funroom "funroom: SDL_*failed: ?*" env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$1"
expect tumbler "tumbler: SDL_*failed: ?*" env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$2"
expect funhaven "funhaven: unknown argument '--bogus'" "$3" --bogus
expect qfsetup "qfsetup: cannot read $work/shelf/QF_HAVEN.DAT: it is not a file" "$4" --shelf "$work/shelf" list
[ "$fails" = 0 ] && echo PASS
exit "$fails"
