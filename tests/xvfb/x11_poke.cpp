// Small X requests the session tests need and no packaged tool makes.
//   x11_poke keyboard        prints "held" when another client holds the
//                            keyboard grabbed, "free" otherwise
//   x11_poke net-close ID    a _NET_CLOSE_WINDOW request for the window, as
//                            pagers and wmctrl send it to the window manager
//   x11_poke root-size W H   the root's ConfigureNotify of a screen resized
//                            to W x H, as the server sends it (Xvfb cannot
//                            change its size)
//   x11_poke holds WINDOW    status 0 when WINDOW has the input focus, its
//                            frame is the top one over the screen's middle
//                            and the keyboard is grabbed; else says what
//                            holds them instead
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int keyboard(Display* display) {
    const int result =
        XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (result == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
    std::puts(result == AlreadyGrabbed ? "held" : "free");
    return 0;
}

int netClose(Display* display, Window window) {
    XEvent message;
    std::memset(&message, 0, sizeof message);
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    message.xclient.format = 32;
    message.xclient.data.l[1] = 2;  // from a pager
    return XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                      &message)
               ? 0
               : 1;
}

int rootSize(Display* display, int width, int height) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xconfigure.type = ConfigureNotify;
    event.xconfigure.event = DefaultRootWindow(display);
    event.xconfigure.window = DefaultRootWindow(display);
    event.xconfigure.width = width;
    event.xconfigure.height = height;
    return XSendEvent(display, DefaultRootWindow(display), False, StructureNotifyMask, &event) ? 0 : 1;
}

// The child of the root that holds window (its frame under a window
// manager), or window itself.
Window topLevel(Display* display, Window window) {
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) return window;
        if (children) XFree(children);
        if (parent == root || parent == 0) return window;
        window = parent;
    }
}

// The topmost mapped child of the root over the screen's middle pixel.
Window topmost(Display* display) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    const Window screen = DefaultRootWindow(display);
    if (!XQueryTree(display, screen, &root, &parent, &children, &count)) return 0;
    const int middleX = DisplayWidth(display, DefaultScreen(display)) / 2;
    const int middleY = DisplayHeight(display, DefaultScreen(display)) / 2;
    Window found = 0;
    for (unsigned i = count; i-- > 0 && !found;) {  // the last child is the top one
        XWindowAttributes a;
        if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && a.x <= middleX &&
            middleX < a.x + a.width && a.y <= middleY && middleY < a.y + a.height)
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

int holds(Display* display, Window window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const Window frame = topLevel(display, window), top = topmost(display);
    const int result =
        XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (result == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
    if (focus == window && top == frame && result == AlreadyGrabbed) return 0;
    std::printf("focus 0x%lx, top 0x%lx (the window's frame 0x%lx), keyboard %s\n", focus, top, frame,
                result == AlreadyGrabbed ? "held" : "free");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    int status = 2;
    if (argc == 2 && std::strcmp(argv[1], "keyboard") == 0) {
        status = keyboard(display);
    } else if (argc == 3 && std::strcmp(argv[1], "net-close") == 0) {
        status = netClose(display, std::strtoul(argv[2], nullptr, 0));
    } else if (argc == 4 && std::strcmp(argv[1], "root-size") == 0) {
        status = rootSize(display, std::atoi(argv[2]), std::atoi(argv[3]));
    } else if (argc == 3 && std::strcmp(argv[1], "holds") == 0) {
        status = holds(display, std::strtoul(argv[2], nullptr, 0));
    } else {
        std::fputs("usage: x11_poke keyboard | net-close WINDOW | root-size WIDTH HEIGHT | holds WINDOW\n", stderr);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return status;
}
