/*
 * Runs the painters on a buffer filled with a mark value, then looks at the bytes in and around
 * the target area, so that a stray write shows as well as a missing one. The fixture refills the
 * buffer and a test picture before each test, and a table of orientations gives the expected place
 * of every source pixel. The last test also needs the headless machine, whose frame count tells
 * how often the picture was shown.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tumbler/headless/headless.h"
#include "tumbler/machine.h"
#include "tumbler/offscreen.h"
#include "tumbler/painters.h"

namespace {

constexpr uint8_t untouched = 0xEE;

struct Drawing : ::testing::Test {
    uint8_t buffer[offscreenBytes];
    uint8_t picture[squarePixels];

    void SetUp() override {
        std::memset(buffer, untouched, sizeof buffer);
        // No two pixels of a column, a row or a diagonal share a colour.
        for (int c = 0; c < 32; ++c) {
            // Colours run from 1 to 250, so no source pixel can be mistaken for the 0 that the
            // painters write after a pixel.
            for (int r = 0; r < 32; ++r) picture[32 * c + r] = static_cast<uint8_t>(1 + (c + 37 * r) % 250);
        }
    }
    uint8_t& at(int x, int y) { return buffer[x + 320 * y]; }
};

using Painter = void (*)(uint8_t*, const uint8_t*, int16_t, int16_t);

struct Orientation {
    const char* name;
    Painter draw;
    // Offsets across (u) and down (v) from the square's top left corner for source column c, row
    // r: head right sends column 2, row 5 to u 26, v 2.
    int (*u)(int c, int r);
    int (*v)(int c, int r);
};

const Orientation orientations[] = {
    {"upright", drawUpright, [](int c, int) { return c; }, [](int, int r) { return r; }},
    {"head right", drawHeadRight, [](int, int r) { return 31 - r; }, [](int c, int) { return c; }},
    {"upside down", drawUpsideDown, [](int c, int) { return 31 - c; }, [](int, int r) { return 31 - r; }},
    {"head left", drawHeadLeft, [](int, int r) { return r; }, [](int c, int) { return c; }},
};

TEST_F(Drawing, EachOrientationPlacesEverySourcePixelAsTheTableSays) {
    const int x = 100, y = 50;
    for (const Orientation& o : orientations) {
        SCOPED_TRACE(o.name);
        // Without this refill, the black column left by the previous orientation would pass for
        // the one this painter must write.
        std::memset(buffer, untouched, sizeof buffer);
        o.draw(buffer, picture, x, y);
        for (int c = 0; c < 32; ++c) {
            for (int r = 0; r < 32; ++r)
                ASSERT_EQ(at(x + o.u(c, r), y + o.v(c, r)), picture[32 * c + r]) << c << "," << r;
        }
        // The trailing zeros leave one black column just right of the square
        // and nothing else outside it.
        for (int py = 0; py < 200; ++py) {
            for (int px = 0; px < 320; ++px) {
                const bool inside = px >= x && px < x + 32 && py >= y && py < y + 32;
                if (inside) continue;
                ASSERT_EQ(at(px, py), px == x + 32 && py >= y && py < y + 32 ? 0 : untouched) << px << "," << py;
            }
        }
    }
}

TEST_F(Drawing, EraseBlackens33ColumnsOf32Rows) {
    eraseSquare(buffer, 10, 20);
    for (int py = 0; py < 200; ++py) {
        for (int px = 0; px < 320; ++px) {
            // x 10 to 42 is the 32-pixel square plus the black column the painters leave on its
            // right.
            const bool wiped = px >= 10 && px <= 42 && py >= 20 && py < 52;
            ASSERT_EQ(at(px, py), wiped ? 0 : untouched) << px << "," << py;
        }
    }
}

TEST_F(Drawing, PlotPixelWritesAZeroAfterThePixelEvenAtTheLineEnd) {
    plotPixel(buffer, 5, 7, 9);
    EXPECT_EQ(at(5, 7), 9);
    EXPECT_EQ(at(6, 7), 0);
    EXPECT_EQ(at(4, 7), untouched);
    // The zero goes to the next byte, not the next column: 319 + 320 * 7 is 2559, and byte 2560 is
    // x 0 of row 8.
    plotPixel(buffer, 319, 7, 3);
    EXPECT_EQ(at(319, 7), 3);
    EXPECT_EQ(at(0, 8), 0);
}

TEST_F(Drawing, ClearBlackensThePictureAndTheByteAfterIt) {
    clearBuffer(buffer);
    for (int i = 0; i <= pictureBytes; ++i) ASSERT_EQ(buffer[i], 0) << i;
    for (int i = pictureBytes + 1; i < offscreenBytes; ++i) ASSERT_EQ(buffer[i], untouched) << i;
}

TEST_F(Drawing, ShowCopiesThePictureBytesOnlyAndInOnePiece) {
    headlessReset();
    ASSERT_TRUE(machineGraphicsMode());
    uint8_t screen[pictureBytes + 16];
    std::memset(screen, 0x11, sizeof screen);
    // Since 251 does not divide 320, neighbouring rows differ and a copy that slipped by a row
    // would not compare equal.
    for (int i = 0; i < offscreenBytes; ++i) buffer[i] = static_cast<uint8_t>(i % 251);
    showBuffer(buffer, screen);
    EXPECT_EQ(std::memcmp(screen, buffer, pictureBytes), 0);
    EXPECT_EQ(screen[pictureBytes], 0x11);
    EXPECT_EQ(headlessFramesShown(), 1);  // one hold-copy-allow, else the headless machine aborts
}

}  // namespace
