# The session benchmarks' set-up, sourced by each after ../../tests/xvfb/session.sh
# and the library that makes $work (../../tests/session/session_lib.sh or
# ../../tests/wayland/wayland_lib.sh), which gives installTree.
#   benchSetUp BUILD PROGRAM...   the build installed into $work/root ($root), a
#                                 shelf of PROGRAMs (names on PATH) in $work/shelf
#                                 ($shelf), and $shelfArg for the session
#   startXSession HOME [VAR=VALUE...]  the installed X session as a display
#                                 manager starts it, on that shelf; sets xSession

benchSetUp() {
    root=$work/root
    installTree "$1" "$root"
    shift
    shelf=$work/shelf
    mkdir -p "$shelf"
    : >"$shelf/QF_HAVEN.DAT"
    for program in "$@"; do
        id=$(printf '%s' "$program" | tr 'a-z' 'A-Z')
        mkdir -p "$shelf/APPS/$id"
        printf '#funhaven-exec 1\n%s\n' "$program" >"$shelf/APPS/$id/$id.RUN"
        echo "APPS/$id $id.RUN * $program X.ICO" >>"$shelf/QF_HAVEN.DAT"
    done
    # The session refuses a shelf its own account owns, unless named with
    # --shelf: so any account may run the benchmarks.
    shelfArg=""
    [ "$(id -u)" = 0 ] || shelfArg="--shelf $shelf"
}

startXSession() {
    xHome=$1
    shift
    mkdir -p "$xHome"
    exec_line=$(sed -n 's/^Exec=//p' "$root/usr/local/share/xsessions/funhaven.desktop")
    # shellcheck disable=SC2086
    env "$@" HOME="$xHome" XDG_CONFIG_HOME= XDG_STATE_HOME= FUNHAVEN_SHELF="$shelf" "$root$exec_line" $shelfArg \
        >"$work/x-session.out" 2>&1 &
    xSession=$!
    pids="$xSession $pids"
}
