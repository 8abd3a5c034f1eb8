#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "scenery/clock.h"
#include "scenery/pictures.h"
#include "scenery/room.h"
#include "tests/scenery/screen_helpers.h"

namespace {

class Room : public ::testing::Test {
  protected:
    void SetUp() override {
        freshScreen();
        resetClock();
        drawRoom();
    }
};

// Runs fn(x, y) over every pixel of a rectangle, corners included.
template <typename Fn>
void forBox(int x1, int y1, int x2, int y2, Fn fn) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) fn(x, y);
    }
}

void expectBox(int x1, int y1, int x2, int y2, int colour) {
    int wrong = 0;
    forBox(x1, y1, x2, y2, [&](int x, int y) {
        if (getPixel(x, y) != colour && wrong++ < 3) ADD_FAILURE() << "(" << x << "," << y << ") is " << getPixel(x, y);
    });
    EXPECT_EQ(wrong, 0) << "pixels of (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ") not colour " << colour;
}

void expectWall(int x1, int y1, int x2, int y2) {
    int wrong = 0;
    forBox(x1, y1, x2, y2, [&](int x, int y) {
        if (getPixel(x, y) != wallColour(x, y) && wrong++ < 3)
            ADD_FAILURE() << "(" << x << "," << y << ") is " << getPixel(x, y);
    });
    EXPECT_EQ(wrong, 0) << "pixels of (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ") not wallpaper";
}

void expectOutline(int x1, int y1, int x2, int y2, int colour) {
    expectBox(x1, y1, x2, y1, colour);
    expectBox(x1, y2, x2, y2, colour);
    expectBox(x1, y1, x1, y2, colour);
    expectBox(x2, y1, x2, y2, colour);
}

TEST_F(Room, TopTwoRowsAreBlackAcrossTheWidth) { expectBox(0, 0, 639, 1, 0); }

TEST_F(Room, BackWallPatternIsTiedToTheScreen) {
    const struct {
        int x, y, colour;
    } cases[] = {
        {56, 8, 7}, {57, 8, 10}, {63, 8, 7}, {60, 10, 7}, {62, 10, 10}, {400, 130, 10}, {404, 130, 7}, {400, 132, 7},
    };
    for (const auto& c : cases) EXPECT_EQ(getPixel(c.x, c.y), c.colour) << "(" << c.x << "," << c.y << ")";
}

TEST_F(Room, PasswordBoxAreaIsBareWallAndRepaintsPixelForPixel) {
    expectWall(400, 130, 630, 220);
    const auto before = frameCopy();
    setFillMask(solidMask);
    setColor(10);
    drawRectangle(3, 400, 130, 630, 220);
    setFillMask(wallPattern);
    setColor(7);
    drawRectangle(3, 400, 130, 630, 220);
    EXPECT_TRUE(frameCopy() == before);
}

TEST_F(Room, SideWallPatternRunsOnAcrossTheCorner) {
    EXPECT_EQ(getPixel(50, 100), 0);
    expectWall(1, 2, 49, 114);    // above the bookshelf's top
    expectWall(1, 115, 41, 299);  // beside the bookshelf
    expectWall(51, 2, 60, 114);   // just right of the corner line
}

// Each row of the side wall's lower part: the frame, wallpaper, the black
// slanting edge, then floor. Neither fill crosses the edge, which is only
// 8-connected. Down to row 310 the bookshelf covers x 42 and beyond.
TEST_F(Room, SideWallAndFloorMeetAtTheSlantingEdge) {
    for (int y = 300; y <= 478; ++y) {
        const int right = y <= 310 ? 41 : 49;
        EXPECT_EQ(getPixel(0, y), 0) << y;
        int x = 1;
        while (x <= right && getPixel(x, y) == wallColour(x, y)) ++x;
        const int wallEnd = x;
        while (x <= right && getPixel(x, y) == 0) ++x;
        const int edgeEnd = x;
        while (x <= right && getPixel(x, y) == 11) ++x;
        EXPECT_EQ(x, right + 1) << "row " << y << ": stray colour " << getPixel(x, y) << " at x " << x;
        if (y > 310 && y <= 390) {
            EXPECT_GT(wallEnd, 1) << "row " << y << " has no wallpaper";
            EXPECT_GT(edgeEnd, wallEnd) << "row " << y << " has no edge";
            EXPECT_LT(edgeEnd, 50) << "row " << y << " has no floor";
        }
        if (y > 400) {
            EXPECT_EQ(wallEnd, 1) << "wallpaper below the edge on row " << y;
        }
    }
}

TEST_F(Room, FloorReachesTheRightEdgeOnEveryFloorRow) { expectBox(591, 301, 639, 478, 11); }

TEST_F(Room, LegsAreFilledDownToTheFrame) {
    expectBox(51, 451, 69, 478, 6);
    expectBox(571, 451, 589, 478, 6);
    expectBox(0, 479, 639, 479, 0);
}

TEST_F(Room, KnobAndWindowHandleAreFilled) {
    for (int x : {318, 325, 332}) EXPECT_EQ(getPixel(x, 425), 14) << x;
    for (int y : {26, 29, 32}) EXPECT_EQ(getPixel(593, y), 8) << y;
}

// Pictures are opaque and in step order; each shows whole on the screen
// except the plants' top left, which the fish cover.
TEST_F(Room, PicturesShowWholeWhereTheRoomPutsThem) {
    const struct {
        const char* name;
        const int16_t* entries;
        int columns, x, y;
    } placed[] = {
        {"pencil cup", pencilCupPicture, 32, 476, 333},
        {"crayon box", crayonBoxPicture, 32, 422, 350},
        {"crayons", crayonsPicture, 20, 390, 350},
        {"book", bookPicture, 32, 200, 350},
        {"cave", cavePicture, 32, 62, 92},
        {"water plants", waterPlantsPicture, 32, 94, 92},
        {"coral", coralPicture, 32, 126, 92},
        {"fish", fishPicture, 20, 94, 70},
        {"radio", radioPicture, 32, 300, 92},
        {"globe top-left", globeTopLeftPicture, 32, 90, 290},
        {"globe top-right", globeTopRightPicture, 32, 122, 290},
        {"globe bottom-left", globeBottomLeftPicture, 32, 90, 322},
        {"globe bottom-right", globeBottomRightPicture, 32, 122, 322},
        {"tree crown", treeCrownPicture, 32, 608, 2},
        {"flower box", flowerBoxPicture, 32, 516, 72},
        {"flower box", flowerBoxPicture, 32, 548, 72},
        {"flower box", flowerBoxPicture, 32, 608, 72},
        {"bird", birdPicture, 28, 516, 2},
    };
    for (const auto& p : placed) {
        EXPECT_LE(p.x + p.columns - 1, 639) << p.name;
        EXPECT_LE(p.y + 31, 479) << p.name;
        int wrong = 0;
        for (int i = 0; i < p.columns * 32; ++i) {
            const int x = p.x + i / 32, y = p.y + i % 32;
            if (p.entries == waterPlantsPicture && x <= 113 && y <= 101) continue;
            if (getPixel(x, y) != p.entries[i]) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << p.name << " at (" << p.x << "," << p.y << ")";
    }
}

TEST_F(Room, ShelvesAreOutlinedInDarkGreyAndWhiteInside) {
    for (int top : {130, 170, 210, 250}) {
        expectOutline(46, top, 378, top + 37, 8);
        expectBox(47, top + 1, 377, top + 36, 15);
    }
}

// The top face and the right side are filled, and the wall right outside
// their edges is still wallpaper.
TEST_F(Room, BookshelfFillsStayInsideTheirEdges) {
    expectBox(165, 116, 299, 124, 15);  // between the aquarium and the radio
    expectBox(332, 116, 380, 124, 15);
    expectBox(383, 126, 386, 299, 15);
    expectWall(165, 100, 299, 114);
    expectWall(332, 100, 400, 114);
    expectWall(388, 116, 400, 299);
    expectBox(160, 311, 400, 340, 11);
}

const std::set<std::pair<int, int>> tickPixels = {
    {273, 16}, {273, 15}, {298, 41}, {299, 41}, {273, 66}, {273, 67}, {248, 41}, {247, 41},
    {284, 19}, {285, 18}, {295, 52}, {296, 53}, {262, 63}, {261, 64}, {251, 30}, {250, 29},
    {295, 28}, {296, 27}, {286, 63}, {287, 64}, {251, 54}, {250, 55}, {260, 19}, {259, 18},
};

// Inside the red rim the face is white but for the red tick marks (two
// pixels each, in the ring the hands never reach) and the black hands.
TEST_F(Room, ClockFaceHoldsOnlyTicksAndHands) {
    expectOutline(239, 12, 306, 70, 4);
    std::set<std::pair<int, int>> red;
    int black = 0, other = 0;
    forBox(240, 13, 305, 69, [&](int x, int y) {
        const int c = getPixel(x, y);
        if (c == 4) red.insert({x, y});
        if (c == 0) ++black;
        if (c != 4 && c != 0 && c != 15) ++other;
    });
    EXPECT_TRUE(red == tickPixels);
    EXPECT_GT(black, 30);
    EXPECT_EQ(other, 0);
    for (const auto& p : red) {
        const double tenths = std::round(10 * std::hypot(p.first - 273, p.second - 41));
        EXPECT_TRUE(tenths >= 246 && tenths <= 269) << p.first << "," << p.second << " at " << tenths / 10;
    }
}

// The hands come with the room, and the room leaves the pointer hidden as
// the mouse reset left it: one show makes it visible.
TEST_F(Room, EndsWithTheHandsAndThePointerStillHidden) {
    const ClockPoint m = minuteHandEnd(10), h = hourHandEnd(10, 10);
    EXPECT_EQ(getPixel(m.x, m.y), 0);
    EXPECT_EQ(getPixel(h.x, h.y), 0);
    EXPECT_EQ(pointerShown(), 0);
    setPointerVisible(1);
    EXPECT_EQ(pointerShown(), 1);
}

}  // namespace
