// A program for the door's tests: one window that takes close requests.
// Usage: door_standin MODE FILE [SECONDS]
//   ignore    close requests do nothing; only a signal ends it
//   ask       a close request is answered after 2 s, as a program that asks
//             its own question first, and then it ends by itself
//   fixed     a window of one size only (300x200), which no window manager
//             can maximise; a close request ends it at once
//   question  a close request brings up a question (a dialog window of its
//             own); the child's answer comes SECONDS later (default 12):
//             it saves and ends. It answers pings all along.
//   draw      as question, but the question is drawn inside its window
//   hang      takes pings; a close request brings up a question, and then
//             it hangs and answers nothing more
//   grab      holds the pointer (every click is its own) and ignores close
//             requests
//   busy      shows a dialog of its own from the start; a close request
//             only makes it draw into its window once more, as a toolkit
//             may; it answers pings all along
//   prompt    draws a prompt of its own into its window from the start
//             ("prompt"); a close request takes it away ("dismissed"), the
//             next one ends it
// FILE gets a line for what happened: "asked", "closed", "saved",
// "terminated".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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

Atom wmProtocols, wmDelete, wmPing;

// Sends a ping back to the root, as a window manager expects.
bool answerPing(Display* display, XEvent& event) {
    if (event.type != ClientMessage || event.xclient.message_type != wmProtocols ||
        static_cast<Atom>(event.xclient.data.l[0]) != wmPing)
        return false;
    event.xclient.window = DefaultRootWindow(display);
    XSendEvent(display, event.xclient.window, False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
    XFlush(display);
    return true;
}

// Handles events (pings) for SECONDS.
void waitAnswering(Display* display, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            answerPing(display, event);
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display), &readable);
        timeval tick{0, 100 * 1000};
        select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &tick);
    }
}

void showQuestion(Display* display, Window window, const char* title = "Save?") {
    const Window question = XCreateSimpleWindow(display, DefaultRootWindow(display), 100, 100, 200, 80, 0, 0,
                                                WhitePixel(display, DefaultScreen(display)));
    XSetTransientForHint(display, question, window);
    XStoreName(display, question, title);
    XClassHint classHint{const_cast<char*>("door_standin"), const_cast<char*>("DoorStandin")};
    XSetClassHint(display, question, &classHint);
    Atom protocols[] = {wmDelete, wmPing};
    XSetWMProtocols(display, question, protocols, 2);
    XMapWindow(display, question);
    XFlush(display);
}

void drawQuestion(Display* display, Window window) {
    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, BlackPixel(display, DefaultScreen(display)));
    XFillRectangle(display, window, gc, 50, 50, 200, 100);
    XFreeGC(display, gc);
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 || argc == 4 ? argv[1] : "";
    if (mode != "ignore" && mode != "ask" && mode != "fixed" && mode != "question" && mode != "draw" &&
        mode != "hang" && mode != "grab" && mode != "busy" && mode != "prompt") {
        std::fputs("usage: door_standin ignore|ask|fixed|question|draw|hang|grab|busy|prompt FILE [SECONDS]\n", stderr);
        return 2;
    }
    const int answerAfter = argc == 4 ? std::atoi(argv[3]) : 12;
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
    wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
    wmDelete = XInternAtom(display, "WM_DELETE_WINDOW", False);
    wmPing = XInternAtom(display, "_NET_WM_PING", False);
    const bool pings = mode == "question" || mode == "hang" || mode == "busy";
    Atom protocols[] = {wmDelete, wmPing};
    XSetWMProtocols(display, window, protocols, pings ? 2 : 1);
    XSelectInput(display, window, mode == "grab" ? ExposureMask | ButtonPressMask : ExposureMask);
    XMapWindow(display, window);
    if (mode == "busy") showQuestion(display, window, "Working");
    bool grabbed = false;
    enum { notYet, up, gone } prompt = notYet;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose && mode == "grab" && !grabbed) {
            grabbed = XGrabPointer(display, window, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                                   CurrentTime) == GrabSuccess;
            if (grabbed) note("grabbed");
        }
        if (event.type == Expose && mode == "prompt" && prompt == notYet && event.xexpose.count == 0) {
            drawQuestion(display, window);
            prompt = up;
            note("prompt");
        }
        if (answerPing(display, event)) continue;
        if (event.type != ClientMessage || static_cast<Atom>(event.xclient.data.l[0]) != wmDelete) continue;
        note("asked");
        if (mode == "busy") drawQuestion(display, window);
        if (mode == "prompt" && prompt == up) {
            XClearWindow(display, window);
            XFlush(display);
            prompt = gone;
            note("dismissed");
            continue;
        }
        if (mode == "ignore" || mode == "grab" || mode == "busy") continue;
        if (mode == "question" || mode == "hang") showQuestion(display, window);
        if (mode == "draw") drawQuestion(display, window);
        if (mode == "hang") {
            for (;;) pause();
        }
        if (mode == "question") waitAnswering(display, answerAfter);
        if (mode == "draw") sleep(static_cast<unsigned>(answerAfter));
        if (mode == "ask") sleep(2);
        if (mode == "question" || mode == "draw") note("saved");
        note("closed");
        XCloseDisplay(display);
        return 0;
    }
}
