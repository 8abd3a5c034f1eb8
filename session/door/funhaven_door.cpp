// funhaven-door: the door home. While a program from the shelf runs,
// funhaven shows this 48x48 door in a corner of the screen (the top-right
// one unless told another), above every window and never taking the
// focus. A click or a touch on it asks each window of the program to close;
// a program that neither ends nor answers with a question within the
// grace, or that stops answering pings while it asks, is ended: the door
// tells funhaven, which ends it at once. Meanwhile the newest window of
// the program keeps the focus, so the window on top is the one the keys
// reach, and a window of the program that can grow is kept on the whole
// screen. The door sleeps until the X server has something for it, and
// keeps time only after a knock.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <libintl.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/palette.h"
#include "session/door/door_picture.h"
#include "session/door/door_senses.h"
#include "session/door/door_windows.h"
#include "session/door/job_processes.h"
#include "session/door/knock_rule.h"
#include "shelf/door_files.h"
#include "shelf/process_id.h"

#define N_(text) text

namespace {

constexpr const char* usage =
    N_("Usage: funhaven-door --job PID [--corner top-left|top-right|bottom-left|bottom-right]\n"
       "The door home over a running program: PID is the keeper funhaven runs the\n"
       "program under. A click on the door asks every window of the program to\n"
       "close; a program that neither ends nor asks a question within 5 s, or stops\n"
       "answering while it asks, is to be ended: the door then writes \"close\" on\n"
       "standard output for funhaven.\n");

// The help in the parent's language, from qfsetup's catalogue: beside the
// program first (the build tree), else where the package installs it. Only
// here, so the door itself runs in the C locale.
const char* translatedUsage() {
    std::setlocale(LC_ALL, "");
    std::string folder = FUNHAVEN_LOCALEDIR;
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = '\0';
        std::string beside = self;
        beside = beside.substr(0, beside.find_last_of('/')) + "/../share/locale";
        if (access(beside.c_str(), X_OK) == 0) folder = beside;
    }
    bindtextdomain("funhaven", folder.c_str());
    bind_textdomain_codeset("funhaven", "UTF-8");
    return dgettext("funhaven", usage);
}

// A window gone between two requests is no reason to stop.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// The picture as the window's background, so the server itself draws it
// whenever the door is uncovered.
Pixmap doorPixmap(Display* display, int screen) {
    const Window root = RootWindow(display, screen);
    const int depth = DefaultDepth(display, screen);
    Colormap colours = DefaultColormap(display, screen);
    unsigned long pixels[16];
    for (int i = 0; i < 16; ++i) {
        XColor colour{};
        colour.red = static_cast<unsigned short>(((standardPalette[i] >> 16) & 0xFF) * 257);
        colour.green = static_cast<unsigned short>(((standardPalette[i] >> 8) & 0xFF) * 257);
        colour.blue = static_cast<unsigned short>((standardPalette[i] & 0xFF) * 257);
        pixels[i] = XAllocColor(display, colours, &colour) ? colour.pixel : BlackPixel(display, screen);
    }
    const Pixmap pixmap = XCreatePixmap(display, root, doorSize, doorSize, static_cast<unsigned>(depth));
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    for (int y = 0; y < doorSize; ++y) {
        for (int x = 0; x < doorSize;) {
            // One request a run of equal pixels.
            const int colour = doorPixel(x, y);
            int end = x + 1;
            while (end < doorSize && doorPixel(end, y) == colour) ++end;
            XSetForeground(display, gc, pixels[colour]);
            XFillRectangle(display, pixmap, gc, x, y, static_cast<unsigned>(end - x), 1);
            x = end;
        }
    }
    XFreeGC(display, gc);
    return pixmap;
}

// The door's place in CORNER of a screen of that size.
DoorRect doorPlace(DoorCorner corner, int width, int height) {
    const bool left = corner == DoorCorner::topLeft || corner == DoorCorner::bottomLeft;
    const bool top = corner == DoorCorner::topLeft || corner == DoorCorner::topRight;
    return {left ? 0 : width - doorSize, top ? 0 : height - doorSize, doorSize, doorSize};
}

Window makeDoor(Display* display, int screen, const DoorRect& place) {
    const Window root = RootWindow(display, screen);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixmap = doorPixmap(display, screen);
    attributes.event_mask = ButtonPressMask;
    const Window door =
        XCreateWindow(display, root, place.x, place.y, doorSize, doorSize, 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWBackPixmap | CWEventMask, &attributes);
    XStoreName(display, door, "Funhaven door");
    XClassHint classHint{const_cast<char*>("funhaven-door"), const_cast<char*>("Funhaven-door")};
    XSetClassHint(display, door, &classHint);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = False;
    XSetWMHints(display, door, &hints);
    // A touch is a button press too, as long as nobody selects touch events.
    XMapRaised(display, door);
    return door;
}

struct Door {
    Display* display;
    DoorAtoms atoms;
    DoorCorner corner;
    DoorRect place;
    Window window;
    pid_t keeper;
    RawInput input;
    DrawWatch drawing;
    Window focused = None;      // the job's window the door last gave the focus
    std::vector<Window> shown;  // the job's windows on the screen, oldest first
    door::KnockRule rule;
    Time lastTime = CurrentTime;  // of the last press, for pings
    bool told = false;            // funhaven was told to end the program
};

// The program's windows changed: a window new since the knock is the
// program's answer to it, and the newest window gets the focus.
void windowsChanged(Door& door) {
    const auto windows = jobWindows(door.display, door.atoms, jobProcesses(door.keeper));
    const auto now = door::Clock::now();
    for (Window w : windows) {
        if (std::find(door.shown.begin(), door.shown.end(), w) != door.shown.end()) continue;
        door.rule.windowShown(w, now);
        // Its state, to put it on the whole screen again whenever it leaves it.
        XSelectInput(door.display, w, PropertyChangeMask);
        fillScreen(door.display, door.atoms, w);
    }
    for (Window w : door.shown)
        if (std::find(windows.begin(), windows.end(), w) == windows.end()) door.rule.windowGone(w);
    door.shown = windows;
    if (windows.empty()) {
        door.focused = None;
        return;
    }
    if (windows.back() == door.focused) return;
    door.focused = windows.back();
    activate(door.display, door.atoms, door.focused);
}

void knock(Door& door) {
    std::vector<door::Window> dialogs;
    for (Window w : door.shown)
        if (isDialog(door.display, door.atoms, w)) dialogs.push_back(w);
    switch (door.rule.knock(door::Clock::now(), dialogs)) {
        case door::Reply::askToClose:
            for (Window w : door.shown) askToClose(door.display, door.atoms, w);
            // What the program draws from now on may be its question.
            watchDrawing(door.display, door.drawing, door.shown);
            // A dialog it was busy with before: in front for the grace.
            if (!dialogs.empty()) activate(door.display, door.atoms, dialogs.back());
            break;
        case door::Reply::raiseQuestion:
            if (const Window question = door.rule.questionWindow()) activate(door.display, door.atoms, question);
            break;
        default: break;
    }
}

// After every batch of events and at every wake-up: the grace and the
// pings, and what the door listens to while a knock is under way.
void keepTime(Door& door) {
    const auto now = door::Clock::now();
    if (door.rule.pingDue(now)) {
        std::vector<door::Window> pinged;
        for (Window w : door.shown) {
            if (!takesPing(door.display, door.atoms, w)) continue;
            ping(door.display, door.atoms, w, door.lastTime);
            pinged.push_back(w);
        }
        door.rule.pinged(pinged, now);
    }
    if (door.rule.tick(now) == door::Reply::end && !door.told) {
        door.told = true;
        static const char word[] = "close\n";
        if (write(STDOUT_FILENO, word, sizeof word - 1) != static_cast<ssize_t>(sizeof word - 1)) std::exit(0);
    }
    const bool watching = door.rule.watchesDrawing();
    if (!watching && !door.drawing.damages.empty()) stopWatchingDrawing(door.display, door.drawing);
    selectRawKeys(door.display, door.input, watching && door.rule.phase() == door::Phase::question);
}

void handle(Door& door, XEvent& event) {
    if (event.type == GenericEvent) {
        switch (rawPress(door.display, door.input, event, door.place, door.lastTime)) {
            case Press::knock: knock(door); break;
            case Press::elsewhere: door.rule.pressed(); break;
            case Press::none: break;
        }
        return;
    }
    if (const Window drawn = drawnWindow(door.display, door.drawing, event)) {
        door.rule.drew(drawn, door::Clock::now());
        return;
    }
    if (const Window replied = pingReply(door.atoms, event)) {
        door.rule.ponged(replied);
        return;
    }
    switch (event.type) {
        case ButtonPress:
            // Without raw input the door hears only what reaches its own
            // window; with it, this is the same press once more.
            if (event.xbutton.window == door.window && isFirstButton(door.display, event.xbutton.button)) {
                door.lastTime = event.xbutton.time;
                knock(door);
            }
            break;
        case ConfigureNotify:
            // A program that changed the screen's size: the corner moved.
            if (event.xconfigure.window == DefaultRootWindow(door.display)) {
                door.place = doorPlace(door.corner, event.xconfigure.width, event.xconfigure.height);
                XMoveWindow(door.display, door.window, door.place.x, door.place.y);
                break;
            }
            [[fallthrough]];
        case MapNotify:
        case CirculateNotify:
            if (event.xany.window != door.window && event.xmap.window != door.window)
                keepOnTop(door.display, door.window);
            if (event.type == MapNotify) windowsChanged(door);
            break;
        case UnmapNotify:
        case DestroyNotify: windowsChanged(door); break;
        case PropertyNotify:
            if (event.xproperty.atom == door.atoms.clientList) windowsChanged(door);
            if (event.xproperty.atom == door.atoms.netWmState &&
                std::find(door.shown.begin(), door.shown.end(), event.xproperty.window) != door.shown.end())
                fillScreen(door.display, door.atoms, event.xproperty.window);
            break;
        default: break;
    }
}

bool waylandSession() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* sway = std::getenv("SWAYSOCK");
    return wayland && *wayland && sway && *sway;
}

// funhaven-wayland-door, in ../libexec/funhaven beside this program's folder.
int handOver(char** argv) {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        std::perror("funhaven-door: cannot find its own folder");
        return 1;
    }
    std::string folder(self, static_cast<size_t>(length));
    folder.erase(folder.rfind('/'));
    const std::string door = folder + "/../libexec/funhaven/funhaven-wayland-door";
    execv(door.c_str(), argv);
    std::fprintf(stderr, "funhaven-door: cannot start %s: %s\n", door.c_str(), std::strerror(errno));
    return 1;
}

// How long select may sleep: for ever, unless a knock is under way.
timeval* sleepFor(const Door& door, timeval& room) {
    const auto wake = door.rule.nextWake();
    if (!wake) return nullptr;
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(*wake - door::Clock::now()).count();
    const long long us = left > 0 ? left + 1000 : 0;
    room.tv_sec = static_cast<time_t>(us / 1000000);
    room.tv_usec = static_cast<suseconds_t>(us % 1000000);
    return &room;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(translatedUsage(), stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("funhaven-door %s\n", FUNHAVEN_VERSION);
        return 0;
    }
    pid_t keeper = 0;
    DoorCorner corner = DoorCorner::topRight;
    const bool cornerGiven = argc == 5 && std::strcmp(argv[3], "--corner") == 0;
    if ((argc != 3 && !cornerGiven) || std::strcmp(argv[1], "--job") != 0 || !parseProcessId(argv[2], keeper) ||
        (cornerGiven && !doorCornerNamed(argv[4], corner))) {
        std::fputs(translatedUsage(), stderr);
        return 2;
    }
    // The Wayland session's compositor: its own door, an overlay there.
    if (waylandSession()) return handOver(argv);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "funhaven-door: cannot open the display %s: no X server answers\n",
                     name && *name ? name : "(DISPLAY is not set)");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const int screen = DefaultScreen(display);
    const DoorRect place = doorPlace(corner, DisplayWidth(display, screen), DisplayHeight(display, screen));
    Door door{display,
              internDoorAtoms(display),
              corner,
              place,
              makeDoor(display, screen, place),
              keeper,
              selectRawInput(display, false),
              makeDrawWatch(display),
              None,
              {},
              {},
              CurrentTime,
              false};
    XSelectInput(display, RootWindow(display, screen),
                 StructureNotifyMask | SubstructureNotifyMask | PropertyChangeMask);
    windowsChanged(door);
    XFlush(display);
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            handle(door, event);
        }
        keepTime(door);
        // keepTime's round trips may have brought events in.
        if (XPending(display)) continue;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval room{};
        // A lost server ends the door in the next XPending, through Xlib's
        // own handler.
        if (select(fd + 1, &readable, nullptr, nullptr, sleepFor(door, room)) < 0 && errno != EINTR) break;
    }
    XCloseDisplay(display);
    return 0;
}
