#!/bin/sh
# The real room speaks through SDL audio, here the disk driver: resting on
# an entry with a sound file writes that sound's samples to the output;
# resting on one without, or on one whose file is not a WAV, leaves
# silence. Usage: room_speaks.sh FUNROOM
set -u
funroom=$1
. "$(dirname "$0")/../xvfb/session.sh"
startSession
folder=$work/folder
mkdir -p "$folder/ICONS"
for id in GOOD NONE BROKEN; do
    makeIcon "$folder/ICONS/$id.ICO" 3
    printf 'APPS/%s %s.RUN * %s ICONS/%s.ICO\r\n' "$id" "$id" "$id" "$id" >>"$folder/QF_HAVEN.DAT"
done
# 0.3 s of a falling tone at the device's own format, so the samples reach
# the output unchanged; and a file that only starts like a WAV.
python3 - "$folder/ICONS/GOOD.WAV" "$work/good.raw" <<'PY'
import math, struct, sys, wave
samples = b"".join(struct.pack("<h", int(9000 * math.sin(i * (0.2 - i / 60000))))
                   for i in range(6615))
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050); w.writeframes(samples)
open(sys.argv[2], "wb").write(samples)
PY
printf 'RIFF\044\000\000\000WAVEfmt garbage' >"$folder/ICONS/BROKEN.WAV"

export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw"
unset FUNHAVEN_QUIET
startRoom "$funroom" "$folder"

# Where picture pixel (x, y) lies in the 2x window.
restOn() {
    xdotool mousemove $(($1 * 2 + 1)) $(($2 * 2 + 33))
    sleep "$3"
}

# Counts the good sound in the output and any other non-zero byte.
heard() {
    python3 - "$work/out.raw" "$work/good.raw" <<'PY'
import os, sys
out = open(sys.argv[1], "rb").read() if os.path.exists(sys.argv[1]) else b""
good = open(sys.argv[2], "rb").read()
count = out.count(good)
rest = out.replace(good, b"")
print(count, sum(1 for b in rest if b))
PY
}

restOn 93 150 1
restOn 126 150 1
result=$(heard)
[ "$result" = "0 0" ] || fail "resting on entries without a playable sound was not silent ($result)"
restOn 60 150 1.5
restOn 93 150 1
restOn 126 150 1
result=$(heard)
[ "$result" = "1 0" ] || fail "expected the sound once and silence around it, heard: $result"
kill -TERM "$roomPid"
waitExit "$roomPid"
[ "$status" = 0 ] || fail "SIGTERM ended the room with status $status"
echo PASS
