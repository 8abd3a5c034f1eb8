// What the room needs of the machine besides its window and its bell: the
// clocks and standard output.
#include <csignal>
#include <cstdio>
#include <ctime>

#include "platform/host.h"

double hostMonotonicSeconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void hostTimeOfDay(int* hour, int* minute) {
    const time_t now = time(nullptr);
    tm local;
    if (localtime_r(&now, &local) == nullptr) {
        *hour = 0;
        *minute = 0;
        return;
    }
    *hour = local.tm_hour;
    *minute = local.tm_min;
}

void hostWriteStdout(const char* text, size_t length) {
    // A closed pipe must not kill the room before its exit status reaches
    // the start-up script; the write just fails.
    static const bool pipeIgnored = (std::signal(SIGPIPE, SIG_IGN), true);
    (void)pipeIgnored;
    std::fwrite(text, 1, length, stdout);
    std::fflush(stdout);
}
