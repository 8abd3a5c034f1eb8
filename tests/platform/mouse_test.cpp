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

TEST_F(Mouse, AClickIsDroppedOnceThePointerMovesAway) {
    sinkButton(0, 1);
    sinkButton(0, 0);
    sinkPointer(100, 100);
    EXPECT_EQ(mouseButtons(), 0);
    // Held while moving: still down.
    sinkButton(0, 1);
    sinkPointer(110, 110);
    EXPECT_EQ(mouseButtons(), 1);
}

TEST_F(Mouse, ThePointerIsNeverDrawnIntoTheFrame) {
    setPointerVisible(1);
    sinkPointer(100, 100);
    mouseX();
    for (int y = 95; y < 130; ++y)
        for (int x = 95; x < 130; ++x) EXPECT_EQ(getPixel(x, y), 0);
}

TEST(MouseMissing, ResetReportsNoDriver) {
    headlessReset();
    headlessLoadScenario("mouse none\n", nullptr);
    EXPECT_EQ(resetMouse(), 0);
}

}  // namespace
