// Small X requests the session tests need and no packaged tool makes.
//   x11_poke keyboard        prints "held" when another client holds the
//                            keyboard grabbed, "free" otherwise
//   x11_poke net-close ID    a _NET_CLOSE_WINDOW request for the window, as
//                            pagers and wmctrl send it to the window manager
//   x11_poke root-size W H   the root's ConfigureNotify of a screen resized
//                            to W x H, as the server sends it (Xvfb cannot
//                            change its size)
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
    } else {
        std::fputs("usage: x11_poke keyboard | net-close WINDOW | root-size WIDTH HEIGHT\n", stderr);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return status;
}
