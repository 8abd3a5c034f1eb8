// funhaven-door: the door home. While a program from the shelf runs,
// funhaven shows this 48x48 door at the screen's top-right corner, above
// every window and never taking the focus. A click or a touch on it asks
// each window of the program to close and tells funhaven, which ends the
// program if it is still there 5 s later. Meanwhile the newest window of
// the program keeps the focus, so the window on top is the one the keys
// reach. The door sleeps until the X server has something for it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/palette.h"
#include "session/door/door_picture.h"
#include "session/door/door_windows.h"
#include "session/door/job_processes.h"

namespace {

constexpr const char* usage =
    "Usage: funhaven-door --job PID\n"
    "The door home over a running program: PID is the keeper funhaven runs the\n"
    "program under. A click on the door asks every window of the program to\n"
    "close and writes \"close\" on standard output for funhaven.\n";

// A window gone between two requests is no reason to stop.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

bool parsePid(const char* text, pid_t& pid) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value <= 1) return false;
    pid = static_cast<pid_t>(value);
    return true;
}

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

Window makeDoor(Display* display, int screen) {
    const Window root = RootWindow(display, screen);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixmap = doorPixmap(display, screen);
    attributes.event_mask = ButtonPressMask;
    const int x = DisplayWidth(display, screen) - doorSize;
    const Window door = XCreateWindow(display, root, x, 0, doorSize, doorSize, 0, CopyFromParent, InputOutput,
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
    Window window;
    pid_t keeper;
    Window focused = None;  // the job's window the door last gave the focus
    bool knocked = false;
};

// The program's newest window gets the focus whenever its windows change.
void followNewestWindow(Door& door) {
    const auto windows = jobWindows(door.display, door.atoms, jobProcesses(door.keeper));
    if (windows.empty()) {
        door.focused = None;
        return;
    }
    if (windows.back() == door.focused) return;
    door.focused = windows.back();
    activate(door.display, door.atoms, door.focused);
}

bool knock(Door& door) {
    for (Window w : jobWindows(door.display, door.atoms, jobProcesses(door.keeper)))
        askToClose(door.display, door.atoms, w);
    XFlush(door.display);
    if (door.knocked) return true;
    door.knocked = true;
    // funhaven counts the time from here.
    static const char word[] = "close\n";
    return write(STDOUT_FILENO, word, sizeof word - 1) == static_cast<ssize_t>(sizeof word - 1);
}

void handle(Door& door, const XEvent& event) {
    switch (event.type) {
        case ButtonPress:
            if (event.xbutton.window == door.window && !knock(door)) std::exit(0);
            break;
        case ConfigureNotify:
            // A program that changed the screen's size: the corner moved.
            if (event.xconfigure.window == DefaultRootWindow(door.display)) {
                XMoveWindow(door.display, door.window, event.xconfigure.width - doorSize, 0);
                break;
            }
            [[fallthrough]];
        case MapNotify:
        case CirculateNotify:
            if (event.xany.window != door.window && event.xmap.window != door.window)
                keepOnTop(door.display, door.window);
            if (event.type == MapNotify) followNewestWindow(door);
            break;
        case UnmapNotify:
        case DestroyNotify: followNewestWindow(door); break;
        case PropertyNotify:
            if (event.xproperty.atom == door.atoms.clientList) followNewestWindow(door);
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

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("funhaven-door %s\n", FUNHAVEN_VERSION);
        return 0;
    }
    pid_t keeper = 0;
    if (argc != 3 || std::strcmp(argv[1], "--job") != 0 || !parsePid(argv[2], keeper)) {
        std::fputs(usage, stderr);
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
    Door door{display, internDoorAtoms(display), makeDoor(display, screen), keeper};
    XSelectInput(display, RootWindow(display, screen),
                 StructureNotifyMask | SubstructureNotifyMask | PropertyChangeMask);
    followNewestWindow(door);
    XFlush(display);
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            handle(door, event);
        }
        XFlush(display);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        // A lost server ends the door in the next XPending, through Xlib's
        // own handler.
        if (select(fd + 1, &readable, nullptr, nullptr, nullptr) < 0 && errno != EINTR) break;
    }
    XCloseDisplay(display);
    return 0;
}
