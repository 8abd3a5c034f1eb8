#include <gtest/gtest.h>

#include <string>

#include "scenery/clock.h"
#include "scenery/room.h"
#include "tests/scenery/screen_helpers.h"

namespace {

// A white face as the room leaves it, without the rest of the room.
void whiteFace() {
    setFillMask(solidMask);
    setColor(15);
    drawRectangle(3, 239, 12, 306, 70);
}

class Clock : public ::testing::Test {
  protected:
    void start(const std::string& time) {
        freshScreen(time);
        whiteFace();
        resetClock();
    }
};

struct HandCase {
    int hour, minute;
    int minuteX, minuteY;
    int hourX, hourY;
};

// The quarter turns, the uneven hour fifths, the hours folded onto 0-11 and
// the hour hand's swing back between steps 7 and 8.
const HandCase handCases[] = {
    {0, 0, 273, 18, 273, 25},   {3, 0, 273, 18, 289, 41},   {4, 50, 252, 31, 282, 53},  {6, 30, 273, 64, 269, 56},
    {9, 45, 250, 41, 258, 35},  {10, 1, 275, 18, 259, 34},  {12, 15, 296, 41, 276, 26}, {13, 7, 288, 23, 281, 28},
    {18, 20, 294, 51, 270, 56}, {21, 37, 258, 59, 258, 37}, {23, 59, 271, 18, 272, 25}, {11, 59, 271, 18, 272, 25},
    {12, 0, 273, 18, 273, 25},  {0, 14, 296, 39, 275, 25},  {0, 15, 296, 41, 276, 26},  {0, 29, 275, 64, 276, 26},
    {0, 30, 273, 64, 277, 26},  {0, 44, 250, 43, 277, 26},  {0, 45, 250, 41, 279, 26},  {0, 59, 271, 18, 279, 26},
    {0, 5, 283, 20, 273, 25},   {0, 6, 285, 21, 275, 25},   {1, 29, 275, 64, 285, 31},  {1, 30, 273, 64, 284, 30},
};

TEST_F(Clock, HandEndsForTimesOfDay) {
    for (const HandCase& c : handCases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        const ClockPoint m = minuteHandEnd(c.minute), h = hourHandEnd(c.hour, c.minute);
        EXPECT_EQ(m.x, c.minuteX);
        EXPECT_EQ(m.y, c.minuteY);
        EXPECT_EQ(h.x, c.hourX);
        EXPECT_EQ(h.y, c.hourY);
        // And drawn there, on a fresh face.
        start("10:10");
        drawClockHands(c.hour, c.minute);
        EXPECT_EQ(getPixel(c.minuteX, c.minuteY), 0);
        EXPECT_EQ(getPixel(c.hourX, c.hourY), 0);
    }
}

// The offset rows as the clock is drawn from (across to the right, up towards
// the top, for 12 to 3 o'clock), one row per dial step.
const int minuteRows[15][2] = {
    {0, 23},  {2, 23},  {4, 23},  {6, 23}, {8, 22}, {10, 21}, {12, 20}, {15, 18},
    {17, 16}, {19, 14}, {21, 12}, {22, 9}, {23, 7}, {23, 4},  {23, 2},
};
const int hourRows[15][2] = {
    {0, 16},  {2, 16}, {3, 15}, {4, 15}, {6, 15}, {7, 14}, {8, 13}, {12, 10},
    {11, 11}, {12, 9}, {13, 7}, {14, 6}, {15, 4}, {15, 3}, {16, 1},
};

// The end of a hand at dial position p: row p mod 15, turned by p div 15
// quarter turns clockwise about the centre (273,41), y growing downwards.
ClockPoint expectedEnd(const int (&rows)[15][2], int p) {
    const int across = rows[p % 15][0], up = rows[p % 15][1];
    const int ends[4][2] = {
        {273 + across, 41 - up}, {273 + up, 41 + across}, {273 - across, 41 + up}, {273 - up, 41 - across}};
    return {static_cast<int16_t>(ends[p / 15][0]), static_cast<int16_t>(ends[p / 15][1])};
}

// The hour hand's fifth of an hour, which moves on at 6, 15, 30 and 45 past.
int expectedFifth(int minute) { return minute <= 5 ? 0 : minute <= 14 ? 1 : minute <= 29 ? 2 : minute <= 44 ? 3 : 4; }

std::string pointText(ClockPoint p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

// Every minute of a day, redrawn one after the other as the room does: both
// hands end where the offset rows put them, and are drawn to there. Wrong
// times are listed, the first few of them in full.
TEST_F(Clock, HandsEndWhereTheOffsetRowsPutThemAtEveryMinute) {
    start("00:00");
    int wrong = 0;
    std::string report;
    auto check = [&](bool ok, const std::string& what) {
        if (!ok && wrong++ < 8) report += "\n  " + what;
    };
    for (int t = 0; t < 24 * 60; ++t) {
        const int hour = t / 60, minute = t % 60;
        const ClockPoint m = expectedEnd(minuteRows, minute);
        const ClockPoint h = expectedEnd(hourRows, 5 * (hour % 12) + expectedFifth(minute));
        const ClockPoint gotM = minuteHandEnd(minute), gotH = hourHandEnd(hour, minute);
        drawClockHands(hour, minute);
        const std::string at = std::to_string(hour) + ":" + std::to_string(minute);
        check(gotM.x == m.x && gotM.y == m.y, at + " minute hand ends at " + pointText(gotM) + ", not " + pointText(m));
        check(gotH.x == h.x && gotH.y == h.y, at + " hour hand ends at " + pointText(gotH) + ", not " + pointText(h));
        check(getPixel(m.x, m.y) == 0, at + " minute hand not drawn to " + pointText(m));
        check(getPixel(h.x, h.y) == 0, at + " hour hand not drawn to " + pointText(h));
    }
    EXPECT_EQ(wrong, 0) << report;
}

// At 3:00 the minute is 0, which must still count as new after a reset.
// The pivot is a 12-pixel ring; inside it the face shows but for the hands.
TEST_F(Clock, FirstUpdateDrawsBothHandsAtMinuteZero) {
    start("03:00");
    updateClock();
    EXPECT_EQ(getPixel(273, 18), 0);
    EXPECT_EQ(getPixel(289, 41), 0);
    const char* expected[] = {
        ".###.", "#.#.#", "#.###", "#...#", ".###.",
    };
    for (int row = 0; row < 5; ++row) {
        std::string got;
        for (int x = 271; x <= 275; ++x) got += getPixel(x, 39 + row) == 0 ? '#' : '.';
        EXPECT_EQ(got, expected[row]) << "row " << 39 + row;
    }
}

// Only the minute is compared: a changed hour waits for the next minute,
// and an unchanged minute neither draws nor touches the pointer.
TEST_F(Clock, SameMinuteDrawsNothing) {
    for (int shown : {0, 1}) {
        SCOPED_TRACE(shown ? "pointer shown" : "pointer hidden");
        start("03:00");
        if (shown) setPointerVisible(1);
        updateClock();
        takeFrameChanged();
        const auto before = frameCopy();
        setClock("05:00");
        updateClock();
        EXPECT_EQ(takeFrameChanged(), 0);
        EXPECT_TRUE(frameCopy() == before);
        EXPECT_EQ(pointerShown(), shown);

        setClock("05:01");
        updateClock();
        const ClockPoint h = hourHandEnd(5, 1);
        EXPECT_EQ(getPixel(h.x, h.y), 0);
        EXPECT_EQ(getPixel(289, 41), 15) << "the 3 o'clock hour hand is erased";
    }
}

// The new minute hand is drawn before the old hour hand is erased: from
// 3:00 to 3:15 the erase runs along the new minute hand and cuts it where
// they overlap, and the new hour hand, drawn last, is whole.
TEST_F(Clock, OldHourHandIsErasedAfterTheNewMinuteHand) {
    start("03:00");
    updateClock();
    setClock("03:15");
    updateClock();
    EXPECT_EQ(getPixel(273, 30), 15) << "old minute hand erased";
    for (int x = 280; x <= 289; ++x) EXPECT_EQ(getPixel(x, 41), 15) << x;
    for (int x = 290; x <= 296; ++x) EXPECT_EQ(getPixel(x, 41), 0) << x;
    const ClockPoint h = hourHandEnd(3, 15);
    EXPECT_EQ(getPixel(h.x, h.y), 0);
}

// Hide and show come in a pair, so the visibility count is as it was:
// hidden twice, a redraw, then one show still leaves the pointer hidden.
TEST_F(Clock, RedrawLeavesPointerVisibilityAsItWas) {
    const struct {
        int hides;
        int shownAfter;
    } cases[] = {{0, 1}, {1, 0}, {2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hides);
        start("03:00");
        setPointerVisible(1);
        for (int i = 0; i < c.hides; ++i) setPointerVisible(0);
        updateClock();
        EXPECT_EQ(pointerShown(), c.shownAfter);
        if (c.hides == 2) {
            setPointerVisible(1);
            EXPECT_EQ(pointerShown(), 0);
            setPointerVisible(1);
            EXPECT_EQ(pointerShown(), 1);
        }
    }
}

// Every time of day in turn, each redraw erasing the last: no tick pixel or
// rim pixel is ever touched.
TEST_F(Clock, HandsNeverTouchTheTickMarks) {
    freshScreen("00:00");
    resetClock();
    drawRoom();
    const auto room = frameCopy();
    auto isRed = [&](int x, int y) { return room[static_cast<size_t>(y * 640 + x)] == 4; };
    for (int t = 0; t < 720; ++t) {
        drawClockHands(t / 60, t % 60);
        int changed = 0;
        for (int y = 12; y <= 70; ++y) {
            for (int x = 239; x <= 306; ++x) {
                if (isRed(x, y) && getPixel(x, y) != 4) ++changed;
            }
        }
        ASSERT_EQ(changed, 0) << "at " << t / 60 << ":" << t % 60;
    }
}

}  // namespace
