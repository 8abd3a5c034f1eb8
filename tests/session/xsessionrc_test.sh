#!/bin/sh
# Debian's Xsession, run for the child's session, sources no ~/.xsessionrc
# of the child's; for another session it still does. The Xsession.d folder
# is taken as Debian has it, with the installed file beside its scripts.
# Usage: xsessionrc_test.sh BUILD_DIR
set -u
build=$1
[ -d /etc/X11/Xsession.d ] || { echo "no /etc/X11/Xsession.d: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
fail() { echo "FAIL: $*" >&2; exit 1; }
DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
ours=$(find "$work/root" -path '*/X11/Xsession.d/*' -type f)
[ -n "$ours" ] || fail "no Xsession.d file installed"
mkdir -p "$work/xsession.d" "$work/home"
cp /etc/X11/Xsession.d/* "$work/xsession.d/"
cp "$ours" "$work/xsession.d/"
echo 'touch "$HOME/sourced"' >"$work/home/.xsessionrc"
# What Xsession does with its folder: every file in order, in one shell,
# with the session's command as the argument.
run() {
    rm -f "$work/home/sourced"
    HOME=$work/home sh -c '
        USERXSESSIONRC=$HOME/.xsessionrc
        has_option() { false; }
        message() { :; }; errormsg() { exit 1; }
        for part in $(ls "$0" | sort); do
            case $part in 2* | 3* | 4*) . "$0/$part" ;; esac
        done' "$work/xsession.d" "$1" 2>/dev/null
}
run "$work/root/usr/bin/funhaven-session"
[ -e "$work/home/sourced" ] && fail "the child's session sourced ~/.xsessionrc"
run /bin/true
[ -e "$work/home/sourced" ] || fail "another session no longer sources ~/.xsessionrc"
echo PASS
