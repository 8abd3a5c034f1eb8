#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"

namespace {

class Console : public ::testing::Test {
  protected:
    void SetUp() override {
        headlessReset();
        resetDosState();
        ASSERT_EQ(setVideoMode(graphicsMode), 30);
    }
    void TearDown() override { setVideoMode(startupMode); }
    // Pixels of one text cell (1-based row and column).
    static std::vector<int> cell(int row, int column) {
        std::vector<int> out;
        for (int y = (row - 1) * 16; y < row * 16; ++y)
            for (int x = (column - 1) * 8; x < column * 8; ++x) out.push_back(getPixel(x, y));
        return out;
    }
    static bool blank(int row, int column) {
        for (int p : cell(row, column))
            if (p != 0) return false;
        return true;
    }
};

// The console's letters are those drawText draws: "AB", a line break, "C"
// land at (1,1), (1,2) and (2,1) as the same glyphs drawn on row 20.
TEST_F(Console, TextLandsAtTheCursorAndLineBreaksGoToColumnOne) {
    setTextPosition(20, 1);
    drawText("ABC");
    const auto a = cell(20, 1), b = cell(20, 2), c = cell(20, 3);
    ASSERT_NE(a, b);
    ASSERT_NE(b, c);
    setTextPosition(1, 1);
    printText("AB\nC");
    EXPECT_EQ(cell(1, 1), a);
    EXPECT_EQ(cell(1, 2), b);
    EXPECT_TRUE(blank(1, 3));
    EXPECT_EQ(cell(2, 1), c);
    EXPECT_TRUE(blank(2, 2));
    setTextPosition(5, 40);
    printText("A");
    EXPECT_EQ(cell(5, 40), a);
}

TEST_F(Console, TabsStopEveryEightColumns) {
    setTextPosition(20, 1);
    drawText("XY");
    const auto x = cell(20, 1), y = cell(20, 2);
    setTextPosition(1, 1);
    printText("\tX\t\tY");
    EXPECT_EQ(cell(1, 9), x);
    EXPECT_EQ(cell(1, 25), y);
    for (int c : {1, 2, 8, 10, 17, 24}) EXPECT_TRUE(blank(1, c)) << c;
}

TEST_F(Console, TheLastLineBreakScrollsTheScreenUpOneRow) {
    printText("top");
    setColor(4);
    setPixel(639, 479);
    for (int i = 0; i < 29; ++i) printText("\n");
    printText("bottom");
    EXPECT_FALSE(blank(1, 1));
    printText("\n");
    // "top" scrolled away; "bottom" moved up one row; the new row is black.
    EXPECT_FALSE(blank(29, 1));
    EXPECT_EQ(getPixel(639, 463), 4);
    for (int x = 0; x < 640; ++x) EXPECT_EQ(getPixel(x, 470), 0);
    printText("Z");
    EXPECT_FALSE(blank(30, 1));
}

TEST_F(Console, BellRingsAndDrawsNothing) {
    printText("\a");
    EXPECT_EQ(headlessBellCount(), 1);
    EXPECT_TRUE(blank(1, 1));
}

TEST_F(Console, TextCursorInvertsItsCellAndStaysOutOfDrawings) {
    setColor(2);
    drawRectangle(3, 0, 0, 639, 479);
    setTextPosition(11, 55);
    setTextCursor(1);
    for (int p : cell(11, 55)) EXPECT_EQ(p, 13);  // 15 - 2
    // A drawing over the cell takes the cursor off and puts it back on top.
    setColor(5);
    drawRectangle(3, 430, 160, 440, 170);
    EXPECT_EQ(getPixel(435, 165), 10);  // 15 - 5
    setTextCursor(0);
    EXPECT_EQ(getPixel(435, 165), 5);
    EXPECT_EQ(getPixel(432, 175), 2);
    // Moving the text position moves the inverted cell.
    setTextCursor(1);
    setTextPosition(1, 1);
    EXPECT_EQ(getPixel(435, 165), 5);
    EXPECT_EQ(getPixel(0, 0), 13);
    // Console output leaves it alone: text at the cursor cell is not inverted.
    setTextCursor(0);
    setTextPosition(3, 3);
    printText("*");
    setTextCursor(1);
    const auto inverted = cell(3, 3);
    setTextCursor(0);
    const auto plain = cell(3, 3);
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(inverted[i], 15 - plain[i]);
}

TEST_F(Console, TextPositionIsClampedAndDrawTextWraps) {
    setTextPosition(0, 99);
    drawText("ab");
    EXPECT_FALSE(blank(1, 80));
    EXPECT_FALSE(blank(2, 1));
    setTextPosition(40, -3);
    drawText("c");
    EXPECT_FALSE(blank(30, 1));
}

TEST(ConsoleInTextMode, OutputGoesToStandardOutput) {
    headlessReset();
    printText("Sorry");
    EXPECT_STREQ(headlessStdout(), "Sorry");
}

}  // namespace
