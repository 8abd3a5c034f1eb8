#!/bin/sh
# --help and --version of the programs: usage or version, status 0,
# with no display, a display that is not there, or one that is.
# Usage: programs_help.sh FUNROOM TUMBLER FUNHAVEN VERSION [PROGRAM...]
set -u
version=$4
programs="$1 $2 $3"
shift 4
fails=0
for program in $programs "$@"; do
    name=$(basename "$program")
    for display in unset :9999; do
        for option in --help --version; do
            if [ "$display" = unset ]; then
                out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$option" 2>&1)
            else
                out=$(DISPLAY=$display timeout 10 "$program" "$option" 2>&1)
            fi
            rc=$?
            case $option in
                --help) want="Usage: $name*" ;;
                --version) want="$name $version" ;;
            esac
            # shellcheck disable=SC2254
            case $out in
                $want) [ "$rc" = 0 ] || { echo "FAIL: $name $option (DISPLAY $display) ended with $rc"; fails=1; } ;;
                *) echo "FAIL: $name $option (DISPLAY $display) printed: $out"; fails=1 ;;
            esac
        done
    done
done
[ "$fails" = 0 ] && echo PASS
exit "$fails"
