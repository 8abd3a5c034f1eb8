/*
 * Runs the whole program on the headless machine with one start-up failure at a time, and checks
 * that it ends normally after its message without having shown a frame.
 */
#include <gtest/gtest.h>

#include "tumbler/headless/headless.h"
#include "tumbler/startup.h"

namespace {

TEST(Startup, WithoutMemoryOnlyTheMessage) {
    headlessReset();
    headlessNoMemory();
    EXPECT_EQ(tumblerMain(), 0);
    EXPECT_STREQ(headlessOutput(), "sorry, not enough memory\n");
    // Mode 0 means no mode switch at all, not even back to text.
    EXPECT_EQ(headlessVideoMode(), 0);
    EXPECT_EQ(headlessFramesShown(), 0);
}

TEST(Startup, WithoutADisplayAOneLineMessageAndTheBufferGivenBack) {
    headlessReset();
    headlessNoDisplay();
    EXPECT_EQ(tumblerMain(), 0);
    EXPECT_STREQ(headlessOutput(), "sorry, no display\n");
    EXPECT_FALSE(headlessBlockHeld());
    EXPECT_EQ(headlessFramesShown(), 0);
}

}  // namespace
