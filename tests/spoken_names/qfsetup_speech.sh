#!/bin/sh
# qfsetup's spoken names as a parent uses them: add speaks the title into a
# WAV beside the icon, voice copies a recording in (and refuses one the
# room cannot play, changing nothing), sound off/on is SOUND.OFF, remove
# takes the sound away with the entry. Usage: qfsetup_speech.sh QFSETUP
set -u
qfsetup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
shelf=$work/shelf
q() { "$qfsetup" --shelf "$shelf" "$@"; }
seconds() {
    python3 -c 'import sys, wave; w = wave.open(sys.argv[1]); print(w.getnframes() / w.getframerate())' "$1"
}

q add --command 'xeyes -fg red' --title 'Big Eyes' >/dev/null 2>&1 || fail "add refused"
wav=$shelf/ICONS/XEYES.WAV
[ -f "$wav" ] || fail "add wrote no sound beside ICONS/XEYES.ICO"
python3 -c 'import sys; sys.exit(not 0.4 < float(sys.argv[1]) < 3)' "$(seconds "$wav")" ||
    fail "the spoken title lasts $(seconds "$wav") s"
q add --command xclock --title Clock --voice no-such-voice 2>"$work/err" && fail "an unknown voice was taken"
grep -q "no voice no-such-voice" "$work/err" || fail "no word on the unknown voice: $(cat "$work/err")"
[ "$(q list | grep -c Clock)" = 0 ] || fail "the refused entry is on the shelf"

espeak-ng -w "$work/own.wav" "my own voice" || fail "espeak-ng wrote no recording"
q voice 1 "$work/own.wav" >/dev/null || fail "voice refused a WAV"
cmp -s "$work/own.wav" "$wav" || fail "voice did not copy the recording as it is"
printf 'RIFF\044\000\000\000WAVEfmt garbage' >"$work/broken.wav"
q voice 1 "$work/broken.wav" 2>"$work/err" && fail "voice took a broken WAV"
grep -q "not a WAV file the room can play" "$work/err" || fail "no reason given: $(cat "$work/err")"
cmp -s "$work/own.wav" "$wav" || fail "a refused recording changed the sound"
q voice 2 "$work/own.wav" 2>/dev/null && fail "voice took a slot without an entry"

[ "$(q sound)" = on ] || fail "a new shelf is not on"
q sound off && [ -e "$shelf/SOUND.OFF" ] && [ "$(q sound)" = off ] || fail "sound off wrote no SOUND.OFF"
rm "$wav"
q sound on 2>/dev/null && [ ! -e "$shelf/SOUND.OFF" ] || fail "sound on left SOUND.OFF"
[ -f "$wav" ] || fail "sound on did not speak the name that was missing"

cp "$work/broken.wav" "$wav"
q check >"$work/check" && fail "check found nothing wrong with a broken sound"
grep -q "sound ICONS/XEYES.WAV is not a WAV" "$work/check" || fail "check said: $(cat "$work/check")"
q remove 1 || fail "remove refused"
[ -e "$wav" ] && fail "remove left the sound behind"
echo PASS
