// Starts a program and prints the milliseconds until the screen shows its
// picture at one point: the pixel there is neither what it was before nor
// black (none after 10 s: "no picture", status 1). Then stops the program.
// Usage: first_picture X Y PROGRAM [ARG...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

unsigned long pixelAt(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: first_picture X Y PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const unsigned long before = pixelAt(display, x, y);
    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    double shown = -1;
    while (nowMs() - start < 10000) {
        const unsigned long pixel = pixelAt(display, x, y);
        if (pixel != before && pixel != 0) {
            shown = nowMs() - start;
            break;
        }
        usleep(500);
    }
    // A program stuck waiting for its window may not heed SIGTERM.
    kill(child, SIGTERM);
    for (int i = 0; i < 100 && waitpid(child, nullptr, WNOHANG) == 0; ++i) usleep(10000);
    if (waitpid(child, nullptr, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(display);
    if (shown < 0) {
        std::puts("no picture");
        return 1;
    }
    std::printf("%.1f\n", shown);
    return 0;
}
