/*
 * Drives the keyboard and clock calls with scripted scenarios, in which waiting for a key carries
 * headless time on to the scripted event. Each test resets the headless state before it loads its
 * script.
 */
#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/headless/headless.h"
#include "platform/host.h"

namespace {

TEST(Keyboard, ExtendedKeysArriveAsZeroThenScanCodeAndTestingLeavesThem) {
    headlessReset();
    resetDosState();
    ASSERT_TRUE(headlessLoadScenario("at 1 key 0\nat 1 key 72\nat 2 type ab\n", nullptr));
    EXPECT_FALSE(keyWaiting());
    EXPECT_EQ(readKey(), 0);
    EXPECT_EQ(readKey(), 72);
    EXPECT_EQ(readKey(), 'a');
    EXPECT_TRUE(keyWaiting());
    EXPECT_TRUE(keyWaiting());
    EXPECT_EQ(readKey(), 'b');
    EXPECT_GE(headlessNow(), 2.0);
}

TEST(Keyboard, AWaitForAKeyEndsWhenTheRoomIsClosed) {
    headlessReset();
    resetDosState();
    ASSERT_TRUE(headlessLoadScenario("at 5 close\n", nullptr));
    EXPECT_EQ(readKey(), 27);
    EXPECT_TRUE(quitRequested());
}

TEST(Clocks, TimeOfDayFollowsTheWallClockAndIdleTimeIsWholeSeconds) {
    headlessReset();
    ASSERT_TRUE(headlessLoadScenario("clock 23:59:30\nat 31.5 type x\n", nullptr));
    int hour = -1, minute = -1;
    timeOfDay(&hour, &minute);
    EXPECT_EQ(hour, 23);
    EXPECT_EQ(minute, 59);
    resetDosState();
    // The key comes at 31.5 seconds, so 23:59:30 becomes 00:00:01.5, past midnight, and the idle
    // time of 31.5 is cut to 31.
    readKey();
    timeOfDay(&hour, &minute);
    EXPECT_EQ(hour, 0);
    EXPECT_EQ(minute, 0);
    EXPECT_EQ(monotonicSeconds(), 31);
}

TEST(Scenario, BadLinesAreReportedByNumber) {
    headlessReset();
    int bad = 0;
    EXPECT_FALSE(headlessLoadScenario("at 1 move 3 4\nat 2 jump\n", &bad));
    EXPECT_EQ(bad, 2);
    // The second line steps back from time 5 to time 4; script times must not decrease.
    EXPECT_FALSE(headlessLoadScenario("at 5 move 1 1\nat 4 move 2 2\n", &bad));
    EXPECT_EQ(bad, 2);
}

}  // namespace
