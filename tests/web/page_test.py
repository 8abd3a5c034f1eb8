"""The web page in headless Chromium: the room as the headless backend draws
it, choosing by click, keys and touch, and the clown after the idle time.

usage: page_test.py PAGE_DIR QFSETUP [TestCase.test_name ...]
Exits 77 (skipped) without Chromium, python3-websocket or a built page."""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import wave
import zlib

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))
DEMO = os.path.join(HERE, "..", "..", "demo")
sys.path.insert(0, HERE)

try:
    from browser import Browser, Server, find_chromium
except ImportError as missing:  # python3-websocket
    print("skipped: %s" % missing)
    sys.exit(SKIP)

PAGE = QFSETUP = None


def read_png_rgb(path):
    """The pixels of an 8-bit RGB PNG without interlacing, row by row."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat, width, height = 8, b"", 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 2, 0)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, stride, out, prev = zlib.decompress(idat), width * 3, bytearray(), bytearray(width * 3)
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - 3] if i >= 3 else 0
            b, c = prev[i], prev[i - 3] if i >= 3 else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out += row
        prev = row
    return width, height, bytes(out)


CANVAS_RGB = """(() => {
  const c = document.getElementById(%r);
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let s = '';
  for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
  return btoa(s);
})()"""


class PageTest(unittest.TestCase):
    width, height = 1000, 700

    def page(self):
        return PAGE

    def setUp(self):
        self.server = Server(self.page())
        self.browser = Browser(self.width, self.height)
        self.addCleanup(self.browser.close)
        self.addCleanup(self.server.stop)
        self.browser.open(self.server.url("index.html?test&clock=10:10"))
        self.room_runs(1)

    def room_runs(self, n, seconds=20):
        self.browser.wait_for("window.funhavenTest && funhavenTest.state() == 'room' && funhavenTest.runs() == %d"
                              " && funhavenTest.runFrames() > 0" % n, seconds)
        # The room is up once it has shown its picture and waits.
        time.sleep(0.3)

    def canvas_rgb(self, name="room"):
        import base64
        return base64.b64decode(self.browser.evaluate(CANVAS_RGB % name))

    def at(self, x, y):
        """Page coordinates of the room's pixel (x, y)."""
        r = self.browser.evaluate("(() => { const r = document.getElementById('view').getBoundingClientRect();"
                                  " return [r.left, r.top, r.width / 640]; })()")
        return r[0] + (x + 0.5) * r[2], r[1] + (y + 0.5) * r[2]

    def open_box(self, x, y, touch=False):
        """Chooses the slot at the room's pixel (x, y) and waits for the
        password box: keys typed before it is up are thrown away."""
        before = self.browser.evaluate("funhavenTest.frames()")
        (self.browser.touch if touch else self.browser.click)(*self.at(x, y))
        self.browser.wait_for("funhavenTest.frames() > %d" % before, 5)
        time.sleep(0.2)

    def message(self):
        return self.browser.evaluate("funhavenTest.message()")

    def wait_message(self, words):
        self.browser.wait_for("funhavenTest.message().includes(%r)" % words, 10)


class Picture(PageTest):
    def test_canvas_is_the_headless_room(self):
        with tempfile.TemporaryDirectory() as folder:
            png = os.path.join(folder, "room.png")
            subprocess.run([QFSETUP, "--shelf", DEMO, "preview", png], check=True)
            width, height, expected = read_png_rgb(png)
        self.assertEqual((width, height), (640, 480))
        shown = self.canvas_rgb()
        differ = [i // 3 for i in range(0, len(expected), 3) if shown[i:i + 3] != expected[i:i + 3]]
        self.assertEqual(len(shown), len(expected))
        first = differ[0] if differ else 0
        self.assertEqual(len(differ), 0, "pixels differ, the first at (%d, %d)" % (first % 640, first // 640))

    def test_scale(self):
        # Page size and pixel ratio -> shown width in page pixels, drawn at a
        # whole number (sharp) or fitted (smoothed down from the next one).
        cases = [(1400, 1100, 1, 1280, False), (2000, 1300, 1, 1652, True), (1000, 700, 1, 852, True),
                 (390, 844, 3, 390, True), (1000, 1100, 2, 960, False)]
        for width, height, ratio, shown, smooth in cases:
            with self.subTest(width=width, height=height, ratio=ratio):
                self.browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                                  deviceScaleFactor=ratio, mobile=False)
                self.browser.wait_for("Math.round(document.getElementById('view').getBoundingClientRect().width) == %d"
                                      % shown, 5)
                self.assertEqual(self.browser.evaluate("document.getElementById('view').classList.contains('smooth')"),
                                 smooth)
        # Whole numbers show each picture pixel as a square of screen pixels.
        self.assertEqual(self.browser.evaluate("document.getElementById('view').width"), 1920)
        room, view = self.canvas_rgb(), self.canvas_rgb("view")
        squares = all(view[((y * 3 + dy) * 1920 + x * 3 + dx) * 3:][:3] == room[(y * 640 + x) * 3:][:3]
                      for y in range(0, 480, 7) for x in range(0, 640, 5) for dx in (0, 2) for dy in (0, 2))
        self.assertTrue(squares, "the shown picture is not the room's, enlarged")

    def test_page_weighs_under_a_megabyte(self):
        size = sum(os.path.getsize(os.path.join(PAGE, n)) for n in os.listdir(PAGE))
        self.assertLess(size, 1 << 20)


class Choosing(PageTest):
    def test_click_on_slot_1_names_the_entry_and_the_room_comes_back_offline(self):
        # Once loaded, the page needs no server.
        self.server.stop()
        self.browser.click(*self.at(60, 150))
        self.wait_message("Trains would start now")
        self.assertEqual(self.browser.evaluate("funhavenTest.state()"), "chosen")
        self.room_runs(2, 6)
        self.assertEqual(self.message(), "")

    def test_passwords_typed_as_keys(self):
        cases = [((156, 150), "moon", "Rockets would start now"),
                 ((47 + 9 * 33 + 10, 270), "grownup", "grown-ups' way out")]
        for n, (slot, word, words) in enumerate(cases):
            with self.subTest(word=word):
                self.open_box(*slot)
                self.assertEqual(self.browser.evaluate("funhavenTest.state()"), "room")
                self.browser.type_text(word)
                self.browser.key("Enter", "Enter", 13)
                self.wait_message(words)
                self.room_runs(n + 2, 6)

    def test_wrong_password_keeps_the_room(self):
        self.open_box(156, 150)
        self.browser.type_text("mars")
        self.browser.key("Enter", "Enter", 13)
        time.sleep(1)
        self.assertEqual(self.browser.evaluate("funhavenTest.state()"), "room")
        self.assertEqual(self.message(), "")

    def test_touch_chooses_like_a_click(self):
        self.browser.touch(*self.at(47 + 33 + 10, 150))
        self.wait_message("Cars would start now")

    def test_screen_keyboard_types_the_password(self):
        # Screen keyboards send text without key presses, or key presses
        # that would also insert text: either way the room gets "moon" once.
        ways = [lambda: self.browser.call("Input.insertText", text="moon"), lambda: self.browser.type_text("moon")]
        for n, type_moon in enumerate(ways):
            with self.subTest(way=n):
                self.open_box(156, 150, touch=True)
                self.assertTrue(self.browser.evaluate(
                    "getComputedStyle(document.getElementById('keyboard')).display != 'none'"))
                self.browser.evaluate("document.getElementById('keyboard').click()")
                type_moon()
                self.browser.key("Enter", "Enter", 13)
                self.wait_message("Rockets would start now")
                self.room_runs(n + 2, 6)


class Idle(PageTest):
    def test_clown_after_idle_time_and_a_key_click_or_touch_ends_it(self):
        ends = [("click", lambda: self.browser.click(500, 300)), ("key", lambda: self.browser.type_text("a")),
                ("touch", lambda: self.browser.touch(500, 300))]
        for n, (name, end) in enumerate(ends):
            with self.subTest(end=name):
                self.browser.evaluate("funhavenTest.advance(121)")
                self.browser.wait_for("funhavenTest.state() == 'clown'", 10)
                # The clown tumbles: something not black on its canvas.
                self.browser.wait_for("(() => { const c = document.getElementById('clown');"
                                      " const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
                                      " return d.some((v, i) => i % 4 != 3 && v > 0); })()", 5)
                end()
                self.room_runs(n + 2, 10)

    def test_less_than_the_idle_time_keeps_the_room(self):
        self.browser.evaluate("funhavenTest.advance(100)")
        time.sleep(1.5)
        self.assertEqual(self.browser.evaluate("funhavenTest.state()"), "room")


class ParentShelf(PageTest):
    """qfsetup preview --html: the page of a parent's own shelf."""

    def page(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        shelf = os.path.join(self.folder.name, "shelf")
        os.makedirs(os.path.join(shelf, "ICONS"))
        with open(os.path.join(DEMO, "QF_HAVEN.DAT"), "rb") as f:
            lines = f.read().split(b"\n")
        lines[0] = lines[0].replace(b" Trains ", b" Tux_Paint ")
        with open(os.path.join(shelf, "QF_HAVEN.DAT"), "wb") as f:
            f.write(b"\n".join(lines))
        for name in os.listdir(os.path.join(DEMO, "ICONS")):
            with open(os.path.join(DEMO, "ICONS", name), "rb") as src, \
                    open(os.path.join(shelf, "ICONS", name), "wb") as dst:
                dst.write(src.read())
        # Slot 1 says its name; slot 2's recording is no WAV.
        with wave.open(os.path.join(shelf, "ICONS", "TRAIN.WAV"), "wb") as spoken:
            spoken.setnchannels(1)
            spoken.setsampwidth(2)
            spoken.setframerate(8000)
            spoken.writeframes(b"\0\0" * 2400)
        with open(os.path.join(shelf, "ICONS", "CAR.WAV"), "wb") as f:
            f.write(b"RIFF, but nothing more")
        page = os.path.join(self.folder.name, "page")
        subprocess.run([QFSETUP, "--shelf", shelf, "preview", "--html", page], check=True, stdout=subprocess.DEVNULL)
        return page

    def test_own_titles_and_no_own_passwords(self):
        self.assertIn("preview", self.message())
        import base64
        import re
        with open(os.path.join(self.page_folder(), "shelf.js")) as f:
            listed = re.search(r'"QF_HAVEN.DAT":"([^"]*)"', f.read())
        self.assertIsNotNone(listed)
        self.assertNotIn(bytes(b | 0x80 for b in b"moon"), base64.b64decode(listed.group(1)))
        self.open_box(156, 150)
        self.browser.type_text("preview")
        self.browser.key("Enter", "Enter", 13)
        self.wait_message("Rockets would start now")
        self.room_runs(2, 6)
        self.browser.click(*self.at(60, 150))
        self.wait_message("Tux Paint would start now")

    def test_spoken_names_from_the_shelf(self):
        # The browser lets a page make sound only after a gesture: a click
        # on the floor, where nothing is chosen.
        self.browser.click(*self.at(100, 470))
        for slot_x, spoken in ((60, 1), (93, 1), (60, 2)):
            self.browser.mouse("mouseMoved", *self.at(300, 470), "none")
            time.sleep(0.2)
            self.browser.mouse("mouseMoved", *self.at(slot_x, 150), "none")
            time.sleep(1)
            self.assertEqual(self.browser.evaluate("funhavenTest.sounds()"), spoken, slot_x)

    def test_press_and_hold_says_the_name(self):
        # The first touch lets the page make sound; a hold then rests on
        # the slot and says its name without choosing it.
        self.browser.touch(*self.at(100, 470))
        time.sleep(0.3)
        self.browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[dict(zip("xy", self.at(60, 150)))])
        time.sleep(1.2)
        self.assertEqual(self.browser.evaluate("funhavenTest.sounds()"), 1)
        self.browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(0.5)
        self.assertEqual(self.browser.evaluate("funhavenTest.state()"), "room")
        self.assertEqual(self.browser.evaluate("funhavenTest.runs()"), 1)

    def page_folder(self):
        return os.path.join(self.folder.name, "page")


class Phone(PageTest):
    """A parent's page on a phone's screen, and as a home-screen app."""
    width, height = 390, 844
    page = ParentShelf.page

    def test_the_note_wraps_inside_the_screen(self):
        self.assertIn("preview", self.message())
        # Where the words themselves are drawn, not their box.
        inside = self.browser.evaluate("(() => { const r = document.createRange();"
                                       " r.selectNodeContents(document.getElementById('message'));"
                                       " const b = r.getBoundingClientRect();"
                                       " return b.width > 0 && b.left >= 0 && b.right <= innerWidth; })()")
        self.assertTrue(inside, "the note does not fit the phone's width")
        view = self.browser.evaluate("document.getElementById('view').getBoundingClientRect().bottom")
        note = self.browser.evaluate("document.getElementById('message').getBoundingClientRect().top")
        self.assertLessEqual(view, note + 0.5, "the note covers the room")

    def test_home_screen_manifest_icon_and_full_screen(self):
        manifest = self.browser.evaluate("fetch(document.querySelector('link[rel=manifest]').href)"
                                         ".then((r) => r.json())")
        self.assertEqual(manifest["display"], "fullscreen")
        for icon in manifest["icons"]:
            size = self.browser.evaluate("new Promise((done) => { const i = new Image(); i.onload = () =>"
                                         " done(i.naturalWidth + 'x' + i.naturalHeight); i.onerror = () => done('');"
                                         " i.src = %r; })" % icon["src"])
            self.assertEqual(size, icon["sizes"])
        self.assertTrue(self.browser.evaluate("getComputedStyle(document.getElementById('full')).display != 'none'"))
        button = self.browser.evaluate("(() => { const r = document.getElementById('full').getBoundingClientRect();"
                                       " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        self.browser.click(*button)
        self.browser.wait_for("document.fullscreenElement == document.documentElement", 5)
        self.browser.wait_for("getComputedStyle(document.getElementById('full')).display == 'none'", 5)

    def test_opened_as_a_file_it_says_how_to_serve_it(self):
        self.browser.open("file://" + os.path.join(self.page(), "index.html"))
        self.browser.wait_for("document.getElementById('message')?.textContent.includes('--serve')", 10)



class Titles(PageTest):
    """Titles that are not ASCII, as qfsetup writes them (UTF-8) and as
    older lists have them (Latin-1), read the same in the page."""

    def page(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        for name, title in (("utf8", "Ünïcødé".encode()), ("latin1", "Ünïcødé".encode("latin-1")),
                            ("control", b"Bell\x07")):
            shelf = os.path.join(self.folder.name, name + "-shelf")
            os.makedirs(shelf)
            with open(os.path.join(shelf, "QF_HAVEN.DAT"), "wb") as f:
                f.write(b"APPS/T T.EXE * " + title + b" ICONS/T.ICO\r\n")
            subprocess.run([QFSETUP, "--shelf", shelf, "preview", "--html", os.path.join(self.folder.name, name)],
                           check=True, stdout=subprocess.DEVNULL)
        return self.folder.name

    def setUp(self):
        self.server = Server(self.page())
        self.browser = Browser(self.width, self.height)
        self.addCleanup(self.browser.close)
        self.addCleanup(self.server.stop)

    def test_utf8_and_latin1_titles(self):
        for name, words in (("utf8", "Ünïcødé would start now"), ("latin1", "Ünïcødé would start now"),
                            ("control", "Bell? would start now")):
            with self.subTest(title=name):
                self.browser.open(self.server.url(name + "/index.html?test&clock=10:10"))
                self.room_runs(1)
                self.browser.click(*self.at(60, 150))
                self.wait_message(words)

class Language(PageTest):
    """A parent's page says its note in the parent's language."""

    def page(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        page = os.path.join(self.folder.name, "page")
        env = dict(os.environ, LANG="C.UTF-8", LANGUAGE="de")
        env.pop("LC_ALL", None)
        env.pop("LC_MESSAGES", None)
        subprocess.run([QFSETUP, "--shelf", DEMO, "preview", "--html", page], check=True, stdout=subprocess.DEVNULL,
                       env=env)
        return page

    def test_the_note_in_german(self):
        self.assertEqual(self.message(), "Jedes Passwort auf dieser Seite ist \u201epreview\u201c: Ihre eigenen"
                         " Passw\u00f6rter bleiben auf Ihrem Computer.")
        with open(os.path.join(self.folder.name, "page", "shelf.js"), "rb") as f:
            script = f.read()
        self.assertTrue(all(32 <= b < 127 or b == 10 for b in script), "shelf.js holds more than printable ASCII")


class OddLists(PageTest):
    """The table of odd lists (tests/shelf/odd_lists.txt) in the page: each
    list as a parent's page carries it (qfsetup preview --html) and as the
    build's demo page does (the list as it is): the page must name the
    entries the room's reader finds."""

    def page(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.cases = odd_lists()
        writer = os.path.join(PAGE, "..", "generated", "shelf_js")
        for n, (name, listed, entries) in enumerate(self.cases):
            shelf = os.path.join(self.folder.name, "shelf%d" % n)
            os.makedirs(shelf)
            with open(os.path.join(shelf, "QF_HAVEN.DAT"), "wb") as f:
                f.write(listed)
            subprocess.run([QFSETUP, "--shelf", shelf, "preview", "--html", os.path.join(self.folder.name, "parent%d" % n)],
                           check=True, stdout=subprocess.DEVNULL)
            demo = os.path.join(self.folder.name, "demo%d" % n)
            shutil.copytree(PAGE, demo)
            subprocess.run([writer, shelf, os.path.join(demo, "shelf.js")], check=True)
        return self.folder.name

    def setUp(self):
        self.server = Server(self.page())
        self.browser = Browser(self.width, self.height)
        self.addCleanup(self.browser.close)
        self.addCleanup(self.server.stop)

    def test_the_page_names_the_entries_the_room_reads(self):
        for n, (name, listed, entries) in enumerate(self.cases):
            for kind in ("parent", "demo"):
                with self.subTest(case=name, page=kind):
                    self.browser.open(self.server.url("%s%d/index.html?test&clock=10:10" % (kind, n)))
                    self.room_runs(1)
                    named = [self.browser.evaluate("funhavenTest.entry(%d)" % i) for i in range(len(entries) + 1)]
                    want = [{"program": program.decode("latin-1"), "title": shown(title)} for program, title in entries]
                    self.assertEqual(named, want + [None])


def odd_lists():
    """The cases of the table: name, the list's bytes, [(program, title)]."""
    def unescaped(text):
        if text == '""':
            return b""
        return text.encode("latin-1").decode("unicode_escape").encode("latin-1")
    cases = []
    with open(os.path.join(HERE, "..", "shelf", "odd_lists.txt"), encoding="ascii") as f:
        for line in f:
            word, _, rest = line.rstrip("\n").partition(" ")
            if word == "case":
                cases.append((rest, b"", []))
            elif word == "list":
                cases[-1] = (cases[-1][0], cases[-1][1] + unescaped(rest), cases[-1][2])
            elif word == "entry":
                program, title = rest.split(" ")
                cases[-1][2].append((unescaped(program), unescaped(title)))
    return cases


def shown(title):
    """A title as the parent's tools show it: UTF-8 where valid, else
    Latin-1, control characters as "?"."""
    try:
        text = title.decode("utf-8")
    except UnicodeDecodeError:
        text = title.decode("latin-1")
    return re.sub("[\x00-\x1f\x7f-\x9f]", "?", text)


def main():
    global PAGE, QFSETUP
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PAGE, QFSETUP = sys.argv[1], sys.argv[2]
    if not find_chromium():
        print("skipped: no chromium")
        sys.exit(SKIP)
    if not os.path.exists(os.path.join(PAGE, "room.wasm")):
        print("skipped: the web page was not built (emscripten missing)")
        sys.exit(SKIP)
    program = unittest.main(argv=[sys.argv[0]] + sys.argv[3:], exit=False, verbosity=2)
    sys.exit(0 if program.result.wasSuccessful() else 1)


main()
