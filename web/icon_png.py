#!/usr/bin/env python3
"""Writes the page's home-screen icon, a shelf with three toys in the room's
colours, as a PNG SIZE pixels wide: icon_png.py SIZE OUT.png"""
import struct
import sys
import zlib

PALETTE = {".": 0x0000AA, "#": 0xAA5500, "r": 0xFF5555, "g": 0x55FF55, "y": 0xFFFF55, "w": 0xFFFFFF}
PICTURE = [
    "................",
    "..............y.",
    ".............yyy",
    "..............y.",
    "................",
    "................",
    "..rr..gg...yy...",
    ".rrrr.gggg.yyyy.",
    ".rrrr.gggg.yyyy.",
    "..rr..gg...yy...",
    "################",
    "................",
    ".ww..ww..ww..ww.",
    "................",
    "################",
    "................",
]


def png(size):
    rows = []
    for y in range(size):
        line = PICTURE[y * 16 // size]
        row = b"".join(struct.pack(">I", PALETTE[line[x * 16 // size]])[1:] for x in range(size))
        rows.append(b"\0" + row)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[2], "wb") as out:
        out.write(png(int(sys.argv[1])))


main()
