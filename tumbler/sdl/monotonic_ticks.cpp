// The PC's timer tick (1,193,182 / 65,536 Hz) counted on the monotonic
// clock. A poll that would see the same count a second time in a row sleeps
// until the next tick instead of spinning: a waiting loop then costs two
// readings a tick, and the first reading of a pause still comes at once.
#include <cerrno>
#include <cstdint>
#include <ctime>

#include "tumbler/machine.h"

namespace {

constexpr uint64_t timerHz = 1193182;
constexpr uint64_t cyclesPerTick = 65536;
constexpr uint64_t nanosPerSecond = 1000000000;

uint64_t lastTick = ~uint64_t{0};
int sameAgain = 0;

uint64_t timerCycles(const timespec& t) {
    return static_cast<uint64_t>(t.tv_sec) * timerHz + static_cast<uint64_t>(t.tv_nsec) * timerHz / nanosPerSecond;
}

uint64_t currentTick() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return timerCycles(now) / cyclesPerTick;
}

void sleepUntilTick(uint64_t tick) {
    const uint64_t cycles = tick * cyclesPerTick;
    timespec due{};
    due.tv_sec = static_cast<time_t>(cycles / timerHz);
    // Rounded up, so that waking finds the new tick already there.
    due.tv_nsec = static_cast<long>(((cycles % timerHz) * nanosPerSecond + timerHz - 1) / timerHz);
    if (due.tv_nsec >= static_cast<long>(nanosPerSecond)) {
        due.tv_sec += 1;
        due.tv_nsec -= static_cast<long>(nanosPerSecond);
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {}
}

}  // namespace

uint16_t machineTicks() {
    uint64_t tick = currentTick();
    if (tick == lastTick) {
        if (sameAgain) {
            sleepUntilTick(tick + 1);
            tick = currentTick();
        }
        sameAgain = tick == lastTick;
    } else {
        sameAgain = 0;
    }
    lastTick = tick;
    return static_cast<uint16_t>(tick & 0xFFFF);
}
