#!/bin/sh
# Runs ctest in BUILD with a temporary folder of the run's own as TMPDIR
# and fails, naming them, when the tests leave anything in it: no test may
# leave anything behind.
# Usage: clean-ctest.sh BUILD [CTEST_ARGUMENT...]
set -u
build=$1
shift
tmp=$(mktemp -d "${TMPDIR:-/tmp}/funhaven-tests-XXXXXX") || exit 2
# As /tmp: the tests' own accounts write there too.
chmod 1777 "$tmp"
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
trap 'exit 1' INT TERM HUP
(cd "$build" && TMPDIR=$tmp ctest "$@")
status=$?
left=$(find "$tmp" -mindepth 1 -maxdepth 1 -printf '  %f (%u)\n' | sort)
if [ -n "$left" ]; then
    echo "clean-ctest: the tests left these in their temporary folder:" >&2
    echo "$left" >&2
    [ "$status" != 0 ] || status=1
fi
exit "$status"
