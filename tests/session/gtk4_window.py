#!/usr/bin/python3
# A GTK 4 program for the full-screen test: a window that can grow, with a
# title bar of its own (as GTK 4 programs draw it) over a plain magenta
# page. GTK 4 undoes the window manager's maximize right after it maps.
import gi

gi.require_version("Gtk", "4.0")
from gi.repository import GLib, Gdk, Gtk  # noqa: E402

GLib.set_prgname("Gtk4Window")
css = Gtk.CssProvider()
css.load_from_data(b"window, window.background { background: #ff00ff; }")
Gtk.StyleContext.add_provider_for_display(Gdk.Display.get_default(), css, Gtk.STYLE_PROVIDER_PRIORITY_USER)
window = Gtk.Window(title="GTK 4")
window.set_default_size(500, 400)
window.set_titlebar(Gtk.HeaderBar())
loop = GLib.MainLoop()
window.connect("close-request", lambda *_: loop.quit() or False)
window.present()
loop.run()
