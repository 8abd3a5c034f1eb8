/*
 * Feeds pointer and button events in through the sink calls and checks what the query calls then
 * report. A press is kept, together with its place, until a button query has seen it, so the order
 * of position and button queries decides the answers. Visibility is a nested count kept apart from
 * the position.
 */
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/host.h"
#include "platform/mouse.h"

namespace {

class Mouse : public ::testing::Test {
  protected:
    void SetUp() override {
        headlessReset();
        ASSERT_EQ(setVideoMode(graphicsMode), 30);
        ASSERT_NE(resetMouse(), 0);
    }
    void TearDown() override { setVideoMode(startupMode); }
};

TEST_F(Mouse, ResetHidesAndCentres) {
    EXPECT_FALSE(pointerShown());
    EXPECT_EQ(mouseX(), 320);
    EXPECT_EQ(mouseY(), 240);
    EXPECT_EQ(mouseButtons(), 0);
}

// The count is -1 after a reset and the pointer shows only at 0. A second show leaves it at 0, so
// one hide is enough; two hides give -2, and one show then brings it only to -1, still hidden.
TEST_F(Mouse, VisibilityNests) {
    setPointerVisible(1);
    EXPECT_TRUE(pointerShown());
    setPointerVisible(1);  // never above 0
    setPointerVisible(0);
    EXPECT_FALSE(pointerShown());
    setPointerVisible(1);
    EXPECT_TRUE(pointerShown());
    setPointerVisible(0);
    setPointerVisible(0);
    setPointerVisible(1);
    EXPECT_FALSE(pointerShown());  // hidden twice, shown once
    resetMouse();
    setPointerVisible(0);
    setPointerVisible(1);
    EXPECT_FALSE(pointerShown());
}

TEST_F(Mouse, PositionsAreClampedToTheScreen) {
    sinkPointer(-5, 700);
    EXPECT_EQ(mouseX(), 0);
    EXPECT_EQ(mouseY(), 479);
    sinkPointer(2000, -11);
    EXPECT_EQ(mouseX(), 639);
    EXPECT_EQ(mouseY(), 0);
}

TEST_F(Mouse, ButtonsAreBitsAndAHeldButtonIsSeenAtEveryQuery) {
    sinkButton(1, 1);
    sinkButton(2, 1);
    // Button n is bit n: buttons 1 and 2 give 2 + 4 = 6, and button 0 alone gives 1.
    EXPECT_EQ(mouseButtons(), 6);
    EXPECT_EQ(mouseButtons(), 6);
    sinkButton(1, 0);
    sinkButton(2, 0);
    sinkButton(0, 1);
    EXPECT_EQ(mouseButtons(), 1);
}

TEST_F(Mouse, AQuickClickIsSeenOnceByTheNextButtonQuery) {
    sinkButton(0, 1);
    sinkButton(0, 0);
    EXPECT_EQ(mouseX(), 320);  // position queries do not use it up
    EXPECT_EQ(mouseButtons(), 1);
    EXPECT_EQ(mouseButtons(), 0);
}

// Until a button query has seen a press, x and y are where it was made; after
// it, the pointer is where it went and the released button is gone. The
// slides go along one axis only, as a child drags along a shelf.
TEST_F(Mouse, AClickIsSeenWhereItWasPressedThenThePointerMovesOn) {
    const int slides[][2] = {{300, 100}, {100, 200}, {250, 230}};
    for (const auto& to : slides) {
        sinkPointer(100, 100);
        sinkButton(0, 1);
        sinkButton(0, 0);
        sinkPointer(to[0], to[1]);
        EXPECT_EQ(mouseX(), 100);
        EXPECT_EQ(mouseY(), 100);
        // This query uses up the press; the position checks before and after it depend on its
        // place here.
        EXPECT_EQ(mouseButtons(), 1);
        EXPECT_EQ(mouseX(), to[0]);
        EXPECT_EQ(mouseY(), to[1]);
        EXPECT_EQ(mouseButtons(), 0) << "a click slid on to " << to[0] << "," << to[1];
    }
}

TEST_F(Mouse, AHeldButtonFollowsThePointerOnceItsPressWasSeen) {
    sinkPointer(100, 100);
    sinkButton(0, 1);
    sinkPointer(110, 120);
    EXPECT_EQ(mouseX(), 100);
    EXPECT_EQ(mouseButtons(), 1);
    EXPECT_EQ(mouseX(), 110);
    EXPECT_EQ(mouseY(), 120);
    EXPECT_EQ(mouseButtons(), 1);
}

TEST_F(Mouse, OfTwoClicksBeforeAQueryTheFirstPlaceCounts) {
    sinkPointer(50, 60);
    sinkButton(0, 1);
    sinkButton(0, 0);
    sinkPointer(400, 300);
    sinkButton(1, 1);
    sinkButton(1, 0);
    EXPECT_EQ(mouseX(), 50);
    EXPECT_EQ(mouseY(), 60);
    // The first click fixes the place, but neither button is lost: bits 1 and 2 add up to 3.
    EXPECT_EQ(mouseButtons(), 3);
}

TEST_F(Mouse, ForgettingPressesKeepsButtonsStillHeld) {
    sinkButton(0, 1);
    sinkButton(0, 0);
    sinkButton(2, 1);
    forgetPresses();
    // The finished click of button 0 is dropped, while button 2 is still down and reports its bit,
    // 4.
    EXPECT_EQ(mouseButtons(), 4);
}

TEST_F(Mouse, ThePointerIsNeverDrawnIntoTheFrame) {
    setPointerVisible(1);
    sinkPointer(100, 100);
    mouseX();
    // Entering the graphics mode cleared the screen, so a nonzero pixel around (100,100) could
    // only come from the pointer.
    for (int y = 95; y < 130; ++y)
        for (int x = 95; x < 130; ++x) EXPECT_EQ(getPixel(x, y), 0);
}

// Stands outside the fixture because that one's set-up requires a mouse reset to succeed.
TEST(MouseMissing, ResetReportsNoDriver) {
    headlessReset();
    headlessLoadScenario("mouse none\n", nullptr);
    EXPECT_EQ(resetMouse(), 0);
}

}  // namespace
