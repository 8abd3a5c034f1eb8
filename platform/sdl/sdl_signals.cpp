// Stop signals are noted and turned into a quit at the next pump, so the
// room leaves through its normal shutdown.
#include <csignal>
#include <cstring>

#include "platform/sdl/sdl_screen.h"

namespace {

volatile std::sig_atomic_t stopSignal = 0;
constexpr int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void noteStopSignal(int) { stopSignal = 1; }

}  // namespace

void catchStopSignals(int catching) {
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
    return 1;
}
