#include <gtest/gtest.h>

#include <cstring>

#include "tumbler/animation.h"
#include "tumbler/clown_picture.h"
#include "tumbler/headless/headless.h"
#include "tumbler/machine.h"
#include "tumbler/offscreen.h"
#include "tumbler/startup.h"

namespace {

enum Turn { upright, headRight, upsideDown, headLeft };

struct Shown {
    Turn turn;
    int x, dy;
};

// Where the clown is seen in the 18 frames of a row pair, written out from
// the frame table rather than from the code.
const Shown rowPair[18] = {
    {upright, 0, 0},      {headRight, 39, 0},    {upsideDown, 74, 0},  {headLeft, 105, 0}, {upright, 140, 0},
    {headRight, 179, 0},  {upsideDown, 214, 0},  {headLeft, 245, 0},   {upright, 281, 0},  {upright, 281, 32},
    {headLeft, 246, 32},  {upsideDown, 215, 32}, {headRight, 180, 32}, {upright, 141, 32}, {headLeft, 106, 32},
    {upsideDown, 75, 32}, {headRight, 40, 32},   {upright, 0, 32},
};
const int16_t rowTops[3] = {4, 69, 134};
constexpr int framesPerCycle = 54;
constexpr int keyTestsPerRowPair = 23;

void expectedFrame(long frame, uint8_t* out) {
    const Shown& s = rowPair[frame % 18];
    const int y = rowTops[(frame / 18) % 3] + s.dy;
    std::memset(out, 0, pictureBytes);
    for (int c = 0; c < 32; ++c) {
        for (int r = 0; r < 32; ++r) {
            int u = c, v = r;
            if (s.turn == headRight) u = 31 - r, v = c;
            if (s.turn == upsideDown) u = 31 - c, v = 31 - r;
            if (s.turn == headLeft) u = r, v = c;
            out[s.x + u + 320 * (y + v)] = clownPicture[static_cast<size_t>(32 * c + r)];
        }
    }
}

struct Watch {
    long frames = 0;
    long wrong = 0;
    long firstWrong = -1;
    uint8_t expected[pictureBytes];
};

void compareFrame(const uint8_t* display, void* context) {
    Watch& w = *static_cast<Watch*>(context);
    expectedFrame(w.frames, w.expected);
    if (std::memcmp(display, w.expected, pictureBytes) != 0) {
        ++w.wrong;
        if (w.firstWrong < 0) w.firstWrong = w.frames;
    }
    ++w.frames;
}

struct Animation : ::testing::Test {
    void SetUp() override {
        headlessReset();
        headlessSetTicks(1000, 1);
    }
    // runAnimation on the program's buffer, as start-up would call it.
    void run() {
        offscreen = machineObtainBlock(offscreenBytes);
        ASSERT_NE(offscreen, nullptr);
        ASSERT_TRUE(machineGraphicsMode());
        screen = machineDisplayMemory();
        runAnimation();
    }
    void TearDown() override {
        if (headlessBlockHeld()) machineReleaseBlock(offscreen);
    }
};

TEST_F(Animation, EveryFrameShowsExactlyOneClownInItsPlaceForMoreThanACycle) {
    Watch watch;
    headlessOnFrame(compareFrame, &watch);
    // Into the second row pair of the second cycle: its test after frame 2.
    headlessKeyAtTest(3 * keyTestsPerRowPair + keyTestsPerRowPair + 2, ' ');
    EXPECT_EQ(tumblerMain(), 0);
    EXPECT_EQ(watch.frames, framesPerCycle + 18 + 2);
    EXPECT_EQ(watch.wrong, 0) << "first wrong frame " << watch.firstWrong;
    EXPECT_EQ(headlessVideoMode(), 3);
    EXPECT_FALSE(headlessBlockHeld());
}

TEST_F(Animation, FramesNeverWriteOutsideTheirBand) {
    // Every byte of the block but x 0-313, y 4-197 holds a mark no frame
    // paints; three row pairs must leave all the marks in place.
    offscreen = machineObtainBlock(offscreenBytes);
    ASSERT_TRUE(machineGraphicsMode());
    screen = machineDisplayMemory();
    std::memset(offscreen, 0xEE, offscreenBytes);
    for (int y = 4; y <= 197; ++y) std::memset(offscreen + 320 * y, 0, 314);
    for (int16_t top : rowTops) ASSERT_EQ(playRowPair(top), 0);
    EXPECT_EQ(headlessFramesShown(), framesPerCycle);
    for (int i = 0; i < offscreenBytes; ++i) {
        const int x = i % 320, y = i / 320;
        if (y >= 4 && y <= 197 && x <= 313) continue;
        ASSERT_EQ(offscreen[i], 0xEE) << "x " << x << " y " << y;
    }
}

// The tick count at each frame shown, to tell how long each frame was held.
struct Readings {
    long atFrame[18];
    int frames = 0;
};

void noteReadings(const uint8_t*, void* context) {
    Readings& r = *static_cast<Readings*>(context);
    if (r.frames < 18) r.atFrame[r.frames] = headlessTickReadings();
    ++r.frames;
}

// At one reading a tick, a pause of 10 ticks is 10 readings: the upright and
// upside-down frames are held that long on both rows, the sideways frames
// not at all.
TEST_F(Animation, UprightAndUpsideDownFramesAreHeldAndSidewaysOnesAreNot) {
    offscreen = machineObtainBlock(offscreenBytes);
    ASSERT_TRUE(machineGraphicsMode());
    screen = machineDisplayMemory();
    clearBuffer(offscreen);
    for (int16_t top : rowTops) {
        SCOPED_TRACE(top);
        Readings readings;
        headlessOnFrame(noteReadings, &readings);
        const long before = headlessTickReadings();
        ASSERT_EQ(playRowPair(top), 0);
        ASSERT_EQ(readings.frames, 18);
        for (int f = 0; f < 18; ++f) {
            const long until = f < 17 ? readings.atFrame[f + 1] : headlessTickReadings();
            const bool held = rowPair[f].turn == upright || rowPair[f].turn == upsideDown;
            EXPECT_EQ(until - readings.atFrame[f], held ? 10 : 0) << "frame " << f + 1;
        }
        EXPECT_EQ(headlessTickReadings() - before, 10 * 10);
    }
}

TEST_F(Animation, KeysAreLookedForBeforeEachGroupAfterEachFrameAndBeforeTheLastFrame) {
    // Frames shown when a key is first seen at key test k of a row pair.
    const long framesAtTest[keyTestsPerRowPair] = {0,  1,  2,  3,  4,  4,  5,  6,  7,  8,  9, 9,
                                                   10, 11, 12, 13, 13, 14, 15, 16, 17, 17, 18};
    for (int k = 0; k < keyTestsPerRowPair; ++k) {
        SCOPED_TRACE(k);
        headlessReset();
        headlessSetTicks(1000, 1);
        headlessKeyAtTest(k, 'a');
        run();
        EXPECT_EQ(headlessKeyTests(), k + 1);
        EXPECT_EQ(headlessFramesShown(), framesAtTest[k]);
        machineReleaseBlock(offscreen);
    }
}

TEST_F(Animation, KeyDuringAPauseIsSeenAfterThePauseAndTheErase) {
    headlessKeyAtReading(3, 'k');
    run();
    EXPECT_EQ(headlessFramesShown(), 1);
    EXPECT_EQ(headlessTickReadings(), 10);  // the whole pause, one reading a tick
    EXPECT_EQ(headlessKeysWaiting(), 0);
    for (int i = 0; i < pictureBytes; ++i) ASSERT_EQ(offscreen[i], 0) << "clown not erased at " << i;
    EXPECT_EQ(headlessVideoMode(), 3);
}

TEST_F(Animation, TakesTheEndingKeyAndLeavesTheNext) {
    headlessKeyAtTest(7, 'x');
    headlessKeyAtTest(7, 'y');
    run();
    EXPECT_EQ(headlessKeysWaiting(), 1);
    EXPECT_EQ(machineReadKey(), 'y');
}

}  // namespace
