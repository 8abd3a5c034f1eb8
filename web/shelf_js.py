#!/usr/bin/env python3
"""Writes a shelf folder's list, icons and spoken names into shelf.js, the
script the web page loads its shelf from."""
import base64
import json
import os
import sys


def shelf_files(folder):
    names = ["QF_HAVEN.DAT", "SOUND.OFF"]
    icons = os.path.join(folder, "ICONS")
    if os.path.isdir(icons):
        names += ["ICONS/" + n for n in sorted(os.listdir(icons))]
    for name in names:
        path = os.path.join(folder, name)
        if os.path.isfile(path) and not os.path.islink(path):
            with open(path, "rb") as f:
                yield name, base64.b64encode(f.read()).decode("ascii")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: shelf_js.py SHELF_FOLDER OUT.js")
    files = dict(shelf_files(sys.argv[1]))
    with open(sys.argv[2] + ".new", "w") as out:
        out.write("var funhavenShelf = " + json.dumps(files, separators=(",", ":")) + ";\n")
    os.replace(sys.argv[2] + ".new", sys.argv[2])


main()
