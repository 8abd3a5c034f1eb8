#!/usr/bin/env python3
"""Writes a shelf folder's list, and the icons and spoken names its entries
name, into shelf.js, the script the web page loads its shelf from. As
qfsetup's own page: a link or anything but a regular file is left out."""
import base64
import json
import os
import re
import sys


def found(folder, written):
    """The file at written (a list's path, '\\' or '/'), its parts matched
    as the room matches them (case aside), or None."""
    path, parts = folder, [p for p in re.split(r"[\\/]", written) if p not in ("", ".")]
    if not parts or ".." in parts or written[:1] in ("/", "\\") or ":" in written:
        return None
    for part in parts:
        if not os.path.isdir(path) or os.path.islink(path):
            return None
        names = os.listdir(path)
        match = part if part in names else next((n for n in names if n.lower() == part.lower()), None)
        if match is None:
            return None
        path = os.path.join(path, match)
    return path


def shelf_files(folder):
    listed = found(folder, "QF_HAVEN.DAT")
    if not listed or os.path.islink(listed):
        return
    with open(listed, "rb") as f:
        data = f.read().split(b"\x1a")[0]
    yield "QF_HAVEN.DAT", data
    if found(folder, "SOUND.OFF"):
        yield "SOUND.OFF", b""
    tokens = data.split()
    for icon in tokens[4::5][:41]:
        icon = icon.decode("latin-1")
        for written in (icon, re.sub(r"(\.[^./\\]*)?$", ".WAV", icon, count=1)):
            path = found(folder, written)
            if path and os.path.isfile(path) and not os.path.islink(path):
                with open(path, "rb") as f:
                    yield os.path.relpath(path, folder), f.read()


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: shelf_js.py SHELF_FOLDER OUT.js")
    files = {name: base64.b64encode(data).decode("ascii") for name, data in shelf_files(sys.argv[1])}
    with open(sys.argv[2] + ".new", "w") as out:
        out.write("var funhavenShelf = " + json.dumps(files, separators=(",", ":")) + ";\n")
    os.replace(sys.argv[2] + ".new", sys.argv[2])


main()
