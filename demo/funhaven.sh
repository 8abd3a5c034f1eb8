#!/bin/sh
# Start-up script for the room: runs funroom again and again and starts
# whatever the child picked on the shelf.
#
#   funroom's status   what happens
#   1-40               the program of entry 40 - status (line 41 - status of
#                      QF_HAVEN.DAT), then the room again
#   41                 tumbler (nobody touched the mouse), then the room again
#   0                  the end
# Choosing the entry whose program is COMMAND.COM also ends the script: the
# room has said goodbye, and the grown-up is back at the shell.
#
# An entry's first token is the program's folder (relative to the folder that
# holds QF_HAVEN.DAT, or absolute) and its second the program's file name in
# that folder; the program runs inside its folder. A program that cannot be
# found or fails brings the room back after a short pause.
#
# Settings, from the environment:
#   FUNHAVEN_DIR    folder with QF_HAVEN.DAT (default: this script's folder)
#   FUNROOM         the room (default: ../build/launcher/funroom, else PATH)
#   TUMBLER         the idle animation (default: ../build/tumbler/tumbler,
#                   else PATH)
#   FUNHAVEN_PAUSE  seconds to wait after a program failed (default 3)
set -u

here=$(cd "$(dirname "$0")" && pwd)
haven=${FUNHAVEN_DIR:-$here}
pause=${FUNHAVEN_PAUSE:-3}

pick() {
    if [ -x "$1" ]; then printf '%s\n' "$1"; else printf '%s\n' "$2"; fi
}
funroom=${FUNROOM:-$(pick "$here/../build/launcher/funroom" funroom)}
tumbler=${TUMBLER:-$(pick "$here/../build/tumbler/tumbler" tumbler)}

say() { printf 'funhaven: %s\n' "$*" >&2; }

# Prints the folder and the program name of list line $1, one per line, or
# nothing when the list has no such line. The list is only ever read as
# data: its tokens are never run through the shell.
entry() {
    LC_ALL=C awk -v n="$1" '
        NR == n { sub(/\r$/, ""); if (NF >= 2) { print $1; print $2 } exit }
    ' "$haven/QF_HAVEN.DAT"
}

# Runs the program of list line $1; non-zero when it could not be run or
# failed.
run_entry() {
    folder='' program=''
    {
        IFS= read -r folder
        IFS= read -r program
    } <<EOF
$(entry "$1")
EOF
    if [ -z "$program" ]; then
        say "the list has no program on line $1"
        return 1
    fi
    case $program in
        */* | *..*)
            say "refusing program name '$program' on line $1"
            return 1 ;;
    esac
    case $folder in
        /*) ;;
        *) folder=$haven/$folder ;;
    esac
    if [ ! -f "$folder/$program" ] || [ ! -x "$folder/$program" ]; then
        say "would run '$program' in '$folder', but it is not there"
        return 1
    fi
    (cd -- "$folder" && exec "./$program")
}

while :; do
    (cd -- "$haven" && exec "$funroom")
    status=$?
    case $status in
        0)
            exit 0 ;;
        41)
            "$tumbler" || sleep "$pause" ;;
        [1-9] | [1-3][0-9] | 40)
            line=$((41 - status))
            program=$(entry "$line" | sed -n 2p)
            [ "$program" = COMMAND.COM ] && exit 0
            run_entry "$line" || sleep "$pause" ;;
        126 | 127)
            say "cannot start the room ($funroom)"
            exit "$status" ;;
        *)
            say "the room ended with status $status"
            exit "$status" ;;
    esac
done
