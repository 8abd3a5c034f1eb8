#include <gtest/gtest.h>

#include <cstdint>

#include "scenery/room.h"
#include "tests/scenery/screen_helpers.h"

namespace {

// Entry i of a three-column test picture: every entry a different colour
// from its neighbours, so a wrong order shows.
int16_t entryColour(int i) { return static_cast<int16_t>(1 + i % 13); }

class PaintPicture : public ::testing::Test {
  protected:
    int16_t picture[3 * 32] = {};
    void SetUp() override {
        freshScreen();
        for (int i = 0; i < 3 * 32; ++i) picture[i] = entryColour(i);
        setFillMask(solidMask);
        setColor(15);
        drawRectangle(3, 0, 0, 639, 479);
        // Painting ignores the fill mask: this one would paint almost nothing.
        setFillMask(wallPattern);
    }
};

TEST_F(PaintPicture, RunsDownEachColumnAndStopsAtTheCount) {
    const auto before = frameCopy();
    paintPicture(picture, 10, 20, 2 * 32 + 16);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 32; ++row) {
            const int i = column * 32 + row;
            const int x = 10 + column, y = 20 + row;
            const int expected = i < 80 ? entryColour(i) : before[static_cast<size_t>(y * 640 + x)];
            EXPECT_EQ(getPixel(x, y), expected) << "column " << column << " row " << row;
        }
    }
    // The drawing colour is left at the last entry painted.
    setPixel(0, 0);
    EXPECT_EQ(getPixel(0, 0), entryColour(79));
}

TEST_F(PaintPicture, NothingForACountOfZeroOrLess) {
    const auto before = frameCopy();
    for (int count : {0, -1, -32}) {
        paintPicture(picture, 10, 20, count);
        EXPECT_TRUE(frameCopy() == before) << count;
    }
}

TEST_F(PaintPicture, BlackEntriesArePainted) {
    picture[5] = 0;
    paintPicture(picture, 10, 20, 32);
    EXPECT_EQ(getPixel(10, 25), 0);
}

}  // namespace
