// A program for the door's tests: one window that takes close requests.
// Usage: door_standin ignore|ask|fixed FILE
//   ignore  close requests do nothing; only a signal ends it
//   ask     a close request is answered after 2 s, as a program that asks
//           its own question first, and then it ends by itself
//   fixed   a window of one size only (300x200), which no window manager
//           can maximise; a close request ends it at once
// FILE gets a line for what happened: "asked", "closed", "terminated".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* record = nullptr;

void note(const char* what) {
    FILE* out = std::fopen(record, "a");
    if (!out) return;
    std::fprintf(out, "%s\n", what);
    std::fclose(out);
}

void onTerm(int) {
    note("terminated");
    _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "ignore" && mode != "ask" && mode != "fixed") {
        std::fputs("usage: door_standin ignore|ask|fixed FILE\n", stderr);
        return 2;
    }
    const bool asks = mode == "ask";
    record = argv[2];
    std::signal(SIGTERM, onTerm);
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 300, 200, 0, 0,
                                              WhitePixel(display, DefaultScreen(display)));
    XStoreName(display, window, mode.c_str());
    if (mode == "fixed") {
        XSizeHints* size = XAllocSizeHints();
        size->flags = PMinSize | PMaxSize;
        size->min_width = size->max_width = 300;
        size->min_height = size->max_height = 200;
        XSetWMNormalHints(display, window, size);
        XFree(size);
    }
    XClassHint classHint{const_cast<char*>("door_standin"), const_cast<char*>("DoorStandin")};
    XSetClassHint(display, window, &classHint);
    Atom wmDelete = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &wmDelete, 1);
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != ClientMessage || static_cast<Atom>(event.xclient.data.l[0]) != wmDelete) continue;
        note("asked");
        if (mode == "ignore") continue;
        if (asks) sleep(2);
        note("closed");
        XCloseDisplay(display);
        return 0;
    }
}
