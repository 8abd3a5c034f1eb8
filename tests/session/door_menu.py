#!/usr/bin/python3
# A GTK program for the door's tests: a window with a menu bar, whose menu
# holds the pointer while it is open. Usage: door_menu.py FILE
# FILE gets a line for what happened: "menu open" once the menu shows,
# "closed" on a close request.
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402

record = sys.argv[1]


def note(what):
    with open(record, "a") as out:
        out.write(what + "\n")


window = Gtk.Window(title="Menu")
window.set_wmclass("door_menu", "DoorMenu")
window.set_default_size(400, 300)
bar = Gtk.MenuBar()
item = Gtk.MenuItem(label="File")
menu = Gtk.Menu()
menu.append(Gtk.MenuItem(label="Nothing"))
menu.connect("show", lambda _: note("menu open"))
item.set_submenu(menu)
bar.append(item)
box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
box.pack_start(bar, False, False, 0)
window.add(box)
window.connect("delete-event", lambda *_: note("closed") or False)
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
