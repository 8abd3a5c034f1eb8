/*
 * Checks the drawing calls by reading pixels back from a 640 by 480 screen of 16 colours. Colour,
 * fill mask and pen position are state that one call sets and later calls use, so the order of
 * calls matters. Style 2 draws a figure's outline and style 3 also fills it through the mask.
 */
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/headless/headless.h"

namespace {

const uint8_t solid[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// The highest bit is the leftmost pixel: 0xAA paints even columns on even rows and 0x55 odd
// columns on odd rows, so a pixel is painted when x + y is even.
const uint8_t checker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

class Surface : public ::testing::Test {
  protected:
    void SetUp() override {
        headlessReset();
        ASSERT_EQ(setVideoMode(graphicsMode), 30);
    }
    void TearDown() override { setVideoMode(startupMode); }
    // Both corners are inclusive, so the defaults take in the whole screen.
    static int count(int colour, int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 479) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += getPixel(x, y) == colour;
        return n;
    }
};

TEST_F(Surface, EnteringTheModeClearsTheScreenAndFailsWithoutADisplay) {
    setColor(4);
    drawRectangle(3, 0, 0, 639, 479);
    ASSERT_EQ(setVideoMode(graphicsMode), 30);
    EXPECT_EQ(count(0), 640 * 480);
    setVideoMode(startupMode);
    headlessReset();
    headlessLoadScenario("display none\n", nullptr);
    EXPECT_EQ(setVideoMode(graphicsMode), 0);
    EXPECT_FALSE(graphicsActive());
}

TEST_F(Surface, ColoursOutsideTheRangePaintWhite) {
    for (int colour : {-1, 16, 200}) {
        setColor(colour);
        setPixel(5, 5);
        EXPECT_EQ(getPixel(5, 5), 15) << colour;
        // Back to black, so that white left by one colour cannot satisfy the check for the next.
        setColor(0);
        setPixel(5, 5);
    }
}

TEST_F(Surface, FillMaskIsTiedToTheScreenNotToTheFigure) {
    const uint8_t pattern[8] = {0x81, 0x00, 0x0C, 0x0C, 0xC0, 0xC0, 0x00, 0x81};
    setFillMask(pattern);
    setColor(7);
    drawRectangle(3, 3, 5, 20, 20);
    drawRectangle(3, 100, 100, 117, 115);  // the same pattern, 97 and 95 pixels on
    for (int y = 5; y <= 20; ++y) {
        for (int x = 3; x <= 20; ++x) {
            const bool painted = pattern[y % 8] & (0x80 >> (x % 8));
            EXPECT_EQ(getPixel(x, y), painted ? 7 : 0) << x << "," << y;
        }
    }
    // Row 106 % 8 = 2 has mask 0x0C and column 104 % 8 = 0 tests bit 0x80, so this pixel stays
    // black.
    EXPECT_EQ(getPixel(104, 106), (pattern[106 % 8] & (0x80 >> (104 % 8))) ? 7 : 0);
}

TEST_F(Surface, RectanglesTakeCornersInEitherOrderAndClip) {
    setColor(2);
    drawRectangle(2, 630, 470, 600, 440);
    EXPECT_EQ(getPixel(600, 440), 2);
    EXPECT_EQ(getPixel(630, 470), 2);
    EXPECT_EQ(getPixel(615, 455), 0);
    setFillMask(solid);
    setColor(9);
    drawRectangle(3, 620, 460, 640, 480);  // edges at x 640 and y 480 are off the screen
    // Columns 620 to 639 and rows 460 to 479 remain after clipping, 20 of each.
    EXPECT_EQ(count(9, 620, 460, 639, 479), 20 * 20);
    setColor(5);
    drawRectangle(2, 0, 1, 640, 479);
    EXPECT_EQ(getPixel(639, 100), 0);  // the right edge lies at x 640, not drawn
    EXPECT_EQ(getPixel(0, 100), 5);
    EXPECT_EQ(getPixel(300, 479), 5);
    EXPECT_EQ(getPixel(300, 0), 0);
}

TEST_F(Surface, LinesAreEightConnectedWithBothEnds) {
    setColor(12);
    moveTo(10, 10);
    lineTo(30, 17);
    EXPECT_EQ(getPixel(10, 10), 12);
    EXPECT_EQ(getPixel(30, 17), 12);
    // The line spans x 10 to 30, which makes 21 columns, while y changes by only 7.
    EXPECT_EQ(count(12), 21);  // one pixel per column of the longer axis
    moveTo(5, 100);
    // A line of no length still paints its one point.
    lineTo(5, 100);
    EXPECT_EQ(getPixel(5, 100), 12);
}

TEST_F(Surface, FloodFillNeverStepsDiagonally) {
    setColor(0);
    setFillMask(solid);
    // A slanting one-pixel line closes the region below it.
    setColor(8);
    moveTo(0, 50);
    lineTo(50, 0);
    setColor(4);
    // The last argument is the boundary colour. The pixels of the line x + y = 50 touch only at
    // their corners, so a fill that stepped diagonally would slip through to (30,30).
    floodFill(0, 0, 8);
    EXPECT_EQ(getPixel(0, 0), 4);
    EXPECT_EQ(getPixel(30, 30), 0);
    EXPECT_EQ(getPixel(639, 479), 0);
}

TEST_F(Surface, PatternedFloodFillReachesItsWholeRegion) {
    setColor(8);
    drawRectangle(2, 100, 100, 300, 200);
    setFillMask(checker);
    setColor(3);
    // Each neighbour of a painted pixel is one the mask leaves black, so the fill has to travel
    // across pixels it does not paint.
    floodFill(200, 150, 8);
    // Every inside pixel that the mask paints is painted, the others kept.
    int wrong = 0;
    for (int y = 101; y <= 199; ++y)
        for (int x = 101; x <= 299; ++x) {
            const bool painted = checker[y % 8] & (0x80 >> (x % 8));
            wrong += getPixel(x, y) != (painted ? 3 : 0);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(count(3, 0, 0, 639, 99) + count(3, 0, 201, 639, 479), 0);
}

TEST_F(Surface, FloodFillOfTheWholeScreenAndItsRefusals) {
    setFillMask(solid);
    setColor(6);
    // No pixel has the boundary colour 15, so only the screen's edges stop the fill.
    floodFill(320, 240, 15);
    EXPECT_EQ(count(6), 640 * 480);
    setColor(1);
    floodFill(320, 240, 6);  // the seed has the boundary colour
    floodFill(640, 0, 15);   // off the screen
    floodFill(0, 0, 16);     // no such boundary colour
    EXPECT_EQ(count(6), 640 * 480);
}

TEST_F(Surface, FilledEllipseStaysAnOutlineWhenItsCentreHasTheColour) {
    setFillMask(solid);
    setColor(0);
    setColor(14);
    drawEllipse(3, 315, 415, 335, 435);
    EXPECT_EQ(getPixel(325, 425), 14);
    EXPECT_EQ(getPixel(325, 415), 14);
    EXPECT_EQ(getPixel(315, 425), 14);
    const int filled = count(14);
    // With semi-axes of 10 the area is about 314 pixels; an outline alone would come nowhere near
    // 250.
    EXPECT_GT(filled, 250);
    // The pivot of the clock: centre already black, so only a ring of 12.
    setColor(15);
    drawRectangle(3, 260, 30, 290, 50);
    setColor(0);
    setPixel(273, 41);
    drawEllipse(3, 271, 39, 275, 43);
    // The 12 pixels of the ring and the centre set beforehand make 13; the white between them must
    // survive.
    EXPECT_EQ(count(0, 260, 30, 290, 50), 13);
    for (auto [dx, dy] : {std::pair{2, 0},
                          {-2, 0},
                          {0, 2},
                          {0, -2},
                          {1, 2},
                          {-1, 2},
                          {1, -2},
                          {-1, -2},
                          {2, 1},
                          {2, -1},
                          {-2, 1},
                          {-2, -1}}) {
        EXPECT_EQ(getPixel(273 + dx, 41 + dy), 0) << dx << "," << dy;
    }
}

TEST_F(Surface, EllipseGeometryTruncatesAndDegenerateBoxesDrawNothing) {
    setColor(10);
    // A box without width or without height has a semi-axis of 0 and paints nothing, not even a
    // line.
    drawEllipse(2, 10, 10, 10, 40);
    drawEllipse(2, 10, 10, 40, 10);
    EXPECT_EQ(count(10), 0);
    // Halves are dropped: (100 + 111) / 2 gives 105 and (111 - 100) / 2 gives 5, so the right end
    // is at x 110 and column 111 stays empty.
    drawEllipse(2, 100, 100, 111, 121);  // centre (105,110), semi-axes 5 and 10
    EXPECT_EQ(getPixel(100, 110), 10);
    EXPECT_EQ(getPixel(110, 110), 10);
    EXPECT_EQ(getPixel(105, 100), 10);
    EXPECT_EQ(getPixel(105, 120), 10);
    EXPECT_EQ(getPixel(111, 110), 0);
}

}  // namespace
