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

double hostSecondsToNextMinute() {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    tm local;
    if (localtime_r(&now.tv_sec, &local) == nullptr) return 60;
    // A leap second (tm_sec 60) ends its minute at once.
    const int second = local.tm_sec < 60 ? local.tm_sec : 59;
    const double left = 60 - second - static_cast<double>(now.tv_nsec) * 1e-9;
    return left > 0 ? left : 0.001;
}

void hostWriteStdout(const char* text, size_t length) {
    // A closed pipe must not kill the room before its exit status reaches
    // the start-up script; the write just fails.
    static const bool pipeIgnored = (std::signal(SIGPIPE, SIG_IGN), true);
    (void)pipeIgnored;
    std::fwrite(text, 1, length, stdout);
    std::fflush(stdout);
}
