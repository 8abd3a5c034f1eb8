// What the Time page asks timekpra and how it reads the answer.
#include "setup/window/time_limits.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeLimits, DailyTimeIsTheSameEveryDayInSeconds) {
    const auto commands = editor::dailyTimeCommands("anna", 90);
    // Stops the test here if the count is wrong, since the lines below index both commands.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0], (std::vector<std::string>{"timekpra", "--setalloweddays", "anna", "1;2;3;4;5;6;7"}));
    // 90 minutes are 90 * 60 = 5400 seconds, given once for each of the seven allowed days.
    EXPECT_EQ(commands[1],
              (std::vector<std::string>{"timekpra", "--settimelimits", "anna", "5400;5400;5400;5400;5400;5400;5400"}));
    // Zero minutes still writes seven entries, not an empty list.
    EXPECT_EQ(editor::dailyTimeCommands("ben", 0)[1].back(), "0;0;0;0;0;0;0");
}

TEST(TimeLimits, TheAnswerIsReadByItsKeys) {
    const editor::TimeInfo info = editor::parseTimeInfo(
        "# user information\nALLOWED_WEEKDAYS: 1;2;3;4;5;6;7\nLIMITS_PER_WEEKDAYS: 3600;7200;3600\n"
        "TIME_LEFT_DAY: 1800\r\nTIME_SPENT_DAY: 12\n");
    // Days with different limits still give one figure: 3600 out of 3600;7200;3600.
    EXPECT_EQ(info.dailySeconds, 3600);
    // This line of the answer ends in \r\n, and the carriage return must not spoil the number.
    EXPECT_EQ(info.leftToday, 1800);
    // Nothing known, or nothing that is a number: nothing claimed.
    for (const char* text : {"", "LIMITS_PER_WEEKDAYS:\n", "LIMITS_PER_WEEKDAYS: lots\nTIME_LEFT_DAY: -5\n"}) {
        const editor::TimeInfo none = editor::parseTimeInfo(text);
        EXPECT_FALSE(none.dailySeconds.has_value()) << text;
        // A negative time left, -5, counts as unknown, not as zero.
        EXPECT_FALSE(none.leftToday.has_value()) << text;
    }
}

TEST(TimeLimits, AToolThatFailsSaysWhy) {
    std::string out, error;
    EXPECT_TRUE(editor::runTool({"sh", "-c", "echo fine"}, &out, &error));
    EXPECT_EQ(out, "fine\n");
    EXPECT_FALSE(editor::runTool({"sh", "-c", "echo 'no such user' >&2; exit 4"}, &out, &error));
    // The message is what the tool wrote to stderr without its line break, while stdout above
    // keeps its own.
    EXPECT_EQ(error, "no such user");
    EXPECT_FALSE(editor::runTool({"no-such-program-anywhere"}, &out, &error));
    EXPECT_NE(error, "");
}

}  // namespace
