#!/bin/sh
# qfsetup allow and check's word on the wall: the wall lets a wrapper
# script's commands in, less the doors, so check names only the door it
# starts, until that is allowed beside it (list shows it then); a door is
# allowed only when meant; --none takes them away again.
# Usage: wall_allow.sh QFSETUP
set -u
qfsetup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
fail() { echo "FAIL: $*" >&2; exit 1; }
q() { "$qfsetup" --shelf "$work/shelf" "$@" 2>"$work/err"; }
# gdbus is of a package no entry comes from: the script's naming it lets it
# in. xterm is a terminal: only allow lets it in.
printf '#!/bin/sh\n# starts gdbus\nif true; then gdbus help; fi\nexec xterm\n' >"$work/wrap.sh"
chmod +x "$work/wrap.sh"
q add --command "$work/wrap.sh" --title Wrap >/dev/null || fail "add failed: $(cat "$work/err")"

out=$(q check) && fail "check passed a wrapper whose program would be refused: $out"
case $out in *"slot 1 (Wrap): its program starts xterm, which the child's session will refuse"*) ;;
*) fail "check did not name the refused program: $out" ;; esac
case $out in *gdbus*) fail "check named gdbus, which the wall lets in: $out" ;; esac

# slot, arguments, status, what standard output or error says
while IFS='|' read -r args want says; do
    # shellcheck disable=SC2086
    q allow $args >"$work/out"
    got=$?
    [ "$got" = "$want" ] || fail "allow $args ended with $got, not $want: $(cat "$work/out" "$work/err")"
    grep -qF -- "$says" "$work/out" "$work/err" || fail "allow $args did not say '$says': $(cat "$work/out" "$work/err")"
done <<CASES
1 gdbus|0|allowed beside it from the child's next login: $(command -v gdbus)
1|0|$(command -v gdbus)
1 xterm|1|a terminal: it runs any program
1 no-such-program-here|1|no-such-program-here is not an installed program
41 gdbus|2|41 is not a slot number
2 gdbus|1|slot 2 is empty
CASES
grep -qxF "$(command -v gdbus)" "$work/shelf/APPS/WRAP/WRAP.ALLOW" || fail "no WRAP.ALLOW beside the program"
q check >/dev/null && fail "check passed with xterm not allowed"
q allow 1 xterm --allow-way-out >/dev/null || fail "allow xterm --allow-way-out failed: $(cat "$work/err")"
out=$(q check) || fail "check still refuses after allow: $out"
q list | grep -q "wrap.sh  (allows $(command -v gdbus), $(command -v xterm))" || fail "list does not show what is allowed: $(q list)"

q allow 1 --none >/dev/null || fail "allow --none failed: $(cat "$work/err")"
[ ! -e "$work/shelf/APPS/WRAP/WRAP.ALLOW" ] || fail "allow --none left the file"
q check >/dev/null && fail "check passed again after allow --none"
echo PASS
