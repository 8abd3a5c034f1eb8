// Stop signals are noted and turned into a quit at the next pump, so the
// room leaves through its normal shutdown. A byte in a pipe wakes a pump
// that is waiting.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/sdl/sdl_screen.h"

namespace {

volatile std::sig_atomic_t stopSignal = 0;
constexpr int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};
int wakePipe[2] = {-1, -1};

void noteStopSignal(int) {
    const int saved = errno;
    stopSignal = 1;
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        (void)!write(wakePipe[1], &byte, 1);
    }
    errno = saved;
}

void drainPipe() {
    char bytes[16];
    while (wakePipe[0] >= 0 && read(wakePipe[0], bytes, sizeof bytes) > 0) {}
}

}  // namespace

void catchStopSignals(int catching) {
    if (catching && wakePipe[0] < 0 && pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        wakePipe[0] = wakePipe[1] = -1;
    }
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    sigemptyset(&action.sa_mask);
    action.sa_handler = catching ? noteStopSignal : SIG_DFL;
    for (int sig : stopSignals) sigaction(sig, &action, nullptr);
    if (catching) stopSignal = 0;
}

int takeStopSignal() {
    if (!stopSignal) return 0;
    stopSignal = 0;
    drainPipe();
    return 1;
}

int stopSignalDescriptor() { return wakePipe[0]; }
