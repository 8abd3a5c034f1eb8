#!/bin/sh
# The setup window fits a 1024x600 screen in each language, through each
# state window_fit takes it (slots of each kind, a program added, a long
# search result, every page), with the chooser between two children and the
# problem banner shown (the demo shelf's programs are stand-ins that are
# not there); on a machine without Timekpr-nExT and on one where it answers
# (a stand-in timekpra): with the child's time, and with its refusal, the
# longest answer the Time page shows. SHOTS=DIR keeps a picture of each.
# Usage: window_fit.sh WINDOW_FIT QFSETUP DEMO
set -u
windowFit=$1
qfsetup=$2
demo=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../xvfb/session.sh"
startX 1024x600
mkdir -p "$work/home/.local/share/applications" "$work/bin" "$work/nobin" "$work/other"
mkdir -m 700 "$work/run"
# A runtime folder of its own: without one, the audio library makes one in /tmp.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/run"
export GSETTINGS_BACKEND=memory GTK_A11Y=none NO_AT_BRIDGE=1
# Slot 2 with a recording of its own, slot 4 with a password, 39 and 40 empty.
cp -r "$demo" "$work/shelf"
chmod -R u+w "$work/shelf"
"$qfsetup" --shelf "$work/shelf" remove 39 >/dev/null || fail "slot 39 stayed filled"
"$qfsetup" --shelf "$work/shelf" remove 38 >/dev/null || fail "slot 38 stayed filled"
espeak-ng -w "$work/own.wav" "boats" || fail "espeak-ng wrote no recording"
"$qfsetup" --shelf "$work/shelf" voice 2 "$work/own.wav" >/dev/null || fail "no recording for slot 2"
printf '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256"><rect x="16" y="16" width="224" height="224" fill="#c01c28"/></svg>\n' >"$work/kite.svg"
cat >"$XDG_DATA_HOME/applications/longest.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=The longest name of a program for children anyone ever gave one
Comment=Paints, counts and spells with the longest name
Exec=true
Icon=$work/kite.svg
Categories=Education;
ENTRY
ln -s "$here/timekpra" "$work/bin/timekpra"
# A GTK critical (a template child unbound, a cast gone wrong) ends the run.
export LANG=C.UTF-8 LC_ALL= G_DEBUG=fatal-criticals TIMEKPRA_STATE="$work"
for lang in en de fr; do
    for case in "none $work/nobin" "ok $work/bin:$PATH" "refuse $work/bin:$PATH"; do
        mode=${case%% *}
        shots=
        if [ -n "${SHOTS:-}" ]; then
            shots="$SHOTS/$lang-$mode"
            mkdir -p "$shots"
        fi
        # shellcheck disable=SC2086
        LANGUAGE=$lang TIMEKPRA_MODE=$mode PATH=${case#* } "$windowFit" "$work/shelf" kidpa "$work/other" $shots \
            >"$work/$lang.out" 2>&1 || fail "in $lang, Timekpr-nExT $mode: $(cat "$work/$lang.out")"
        echo "$lang, Timekpr-nExT $mode: $(tr '\n' ' ' <"$work/$lang.out")"
    done
done
[ -s "$work/calls" ] || fail "the Time page never asked timekpra"
echo PASS
