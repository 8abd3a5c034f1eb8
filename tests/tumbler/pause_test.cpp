#include <gtest/gtest.h>

#include "tumbler/headless/headless.h"
#include "tumbler/ticks.h"

namespace {

// With four readings a tick, the k-th change of the count comes at reading
// 4k; a pause that returns on that change has made 4k + 1 readings.
constexpr int readsPerTick = 4;
constexpr long onChange(int k) { return readsPerTick * k + 1; }
constexpr uint32_t midnight = 0x1800B0;

struct PauseCase {
    const char* what;
    uint32_t start;
    long readings;
};

const PauseCase pauseCases[] = {
    {"ordinary start", 1000, onChange(9)},
    {"start at 0: the first reading is no rise", 0, onChange(10)},
    {"low 16 bits 0 at the start", 65536, onChange(10)},
    {"low 16 bits wrap during the pause", 65530, onChange(9)},
    {"wrap on the very first change", 65535, onChange(9)},
    {"midnight during the pause", midnight - 4, onChange(9)},
    {"midnight on the very first change", midnight - 1, onChange(9)},
};

TEST(PauseTicks, TenReturnsOnTheNinthChange_WrapOrNot) {
    for (const PauseCase& p : pauseCases) {
        SCOPED_TRACE(p.what);
        headlessReset();
        headlessSetTicks(p.start, readsPerTick);
        pauseTicks(10);
        EXPECT_EQ(headlessTickReadings(), p.readings);
    }
}

TEST(PauseTicks, NothingLeftToCountStillReadsOnce) {
    headlessReset();
    headlessSetTicks(1000, readsPerTick);
    pauseTicks(1);
    EXPECT_EQ(headlessTickReadings(), 1);
    pauseTicks(0);
    EXPECT_EQ(headlessTickReadings(), 2);
}

}  // namespace
