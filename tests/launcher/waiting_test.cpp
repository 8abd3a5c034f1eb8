// The waiting room sleeps until something can change: the headless host
// sleeps as a window does ("sleep"), and the times it wakes are the ones
// the room asked for.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/launcher/room_fixture.h"

namespace {

struct WakeCase {
    const char* name;
    const char* scenario;  // after "sleep"; the pointer stays where it starts unless moved
    int status;
    std::vector<double> wakes;  // virtual seconds
};

void PrintTo(const WakeCase& c, std::ostream* out) { *out << c.name; }

std::string listed(const std::vector<double>& times) {
    std::ostringstream out;
    for (double t : times) out << t << " ";
    return out.str();
}

// The room starts at 10:10:00 unless the scenario sets the clock. Wakes:
// the hands' minutes, the idle time-out (120 s after the last movement),
// and each input event.
const WakeCase wakeCases[] = {
    {"StillFromHalfPast", "clock 10:10:30\n", 41, {30, 90, 120}},
    {"AMoveRestartsTheTimeOut", "at 50 move 500 400\n", 41, {50, 60, 120, 170}},
    // The time-out counts whole seconds of the monotonic clock, as it always has.
    {"MovesBetweenMinutes",
     "clock 10:10:59\nat 40 move 500 400\nat 119.5 move 501 400\n",
     41,
     {1, 40, 61, 119.5, 121, 181, 239}},
    // Set by hand, the wall clock is seen at the minute the room had asked
    // for: never more than a minute late.
    {"ClockSetForward", "at 20 clock 10:40:50\n", 41, {60, 90, 120}},
    {"ClockSetBack", "at 20 clock 09:00:10\n", 41, {60, 70, 120}},
    // Waiting for a password, nothing but a key can change anything: the
    // minute asked for before the box opened comes once, then a sleep to the key.
    {"PasswordBoxSleepsUntilAKey", "at 1 click 60 150\nat 300 type moon\nat 300 key 13\n", 40, {1, 60, 300}},
};

class Waiting : public ::testing::TestWithParam<WakeCase> {};

TEST_P(Waiting, TheRoomWakesOnlyWhenSomethingCanChange) {
    const WakeCase& c = GetParam();
    const std::string list = entry("GAME.EXE", stored("moon")) + entries(3);
    const RoomRun run = runRoom(roomWith(std::string("wake-") + c.name, list), std::string("sleep\n") + c.scenario);
    EXPECT_EQ(run.status, c.status);
    ASSERT_EQ(run.wakes.size(), c.wakes.size()) << listed(run.wakes);
    for (size_t i = 0; i < c.wakes.size(); ++i) EXPECT_NEAR(run.wakes[i], c.wakes[i], 0.01) << listed(run.wakes);
}

INSTANTIATE_TEST_SUITE_P(Table, Waiting, ::testing::ValuesIn(wakeCases),
                         [](const ::testing::TestParamInfo<WakeCase>& p) { return std::string(p.param.name); });

// Sleeping changes nothing the child sees: the room that woke three times
// ends as the room that never slept, hands and all.
TEST(Waiting, ASleepingRoomEndsAsOneThatNeverSlept) {
    const std::string list = entries(5);
    const RoomRun slept = runRoom(roomWith("slept", list), "sleep\nclock 10:10:30\n");
    const RoomRun stepped = runRoom(roomWith("stepped", list), "clock 10:10:30\n");
    EXPECT_EQ(slept.status, 41);
    EXPECT_NEAR(slept.endTime, 120, 0.01);
    EXPECT_LE(slept.sleeps, 3);
    EXPECT_EQ(slept.frame, stepped.frame);
}

// The welcome screen's room, waiting for its key, wakes once a minute for
// the hands.
TEST(Waiting, TheWelcomeRoomWakesAtEachMinute) {
    const RoomRun run = runRoom(freshFolder("wake-welcome"), "sleep\nclock 10:10:45\nat 1 type y\nat 200 type q\n");
    EXPECT_EQ(run.keysLeft, 1);
    ASSERT_EQ(run.wakes.size(), 6u) << listed(run.wakes);
    const double expected[] = {1, 15, 75, 135, 195, 200};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(run.wakes[i], expected[i], 0.01) << listed(run.wakes);
}

}  // namespace
