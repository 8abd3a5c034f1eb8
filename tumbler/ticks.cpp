#include "tumbler/ticks.h"

#include "tumbler/machine.h"

uint16_t readTicks() { return machineTicks(); }

void pauseTicks(int16_t n) {
    uint16_t highest = 0;
    do {
        const uint16_t now = readTicks();
        // A reading below the highest seen means the count wrapped (low 16
        // bits, or the day's count at midnight); taking it as a rise keeps
        // the pause its usual length instead of waiting for the count to
        // climb back, which could take an hour.
        if (now > highest || now < highest) {
            highest = now;
            --n;
        }
    } while (n > 0);
}
