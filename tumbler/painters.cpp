/*
 * Paints into the off-screen buffer in one fixed order and turns the clown only by choosing which
 * source pixel to read. The order matters because each pixel's trailing zero must be overwritten
 * by the next column. Nothing is clipped: with x above 287 the black column, or the square itself,
 * wraps into the next row.
 */
#include "tumbler/painters.h"

#include "tumbler/offscreen.h"

namespace {

constexpr int last = squareSize - 1;

uint8_t at(const uint8_t* picture, int c, int r) { return picture[squareSize * c + r]; }

int16_t plus(int16_t base, int offset) { return static_cast<int16_t>(base + offset); }

}  // namespace

// Each painter walks the screen square (u columns outer, v rows inner) and
// fetches the source pixel that lands there.
void drawUpright(uint8_t* buffer, const uint8_t* picture, int16_t x, int16_t y) {
    for (int u = 0; u <= last; ++u) {
        for (int v = 0; v <= last; ++v) plotPixel(buffer, plus(x, u), plus(y, v), at(picture, u, v));
    }
}

void drawHeadRight(uint8_t* buffer, const uint8_t* picture, int16_t x, int16_t y) {
    for (int u = 0; u <= last; ++u) {
        // The inverse of the landing rule: the top left pixel (u = 0, v = 0) comes from column 0,
        // row 31.
        for (int v = 0; v <= last; ++v) plotPixel(buffer, plus(x, u), plus(y, v), at(picture, v, last - u));
    }
}

void drawUpsideDown(uint8_t* buffer, const uint8_t* picture, int16_t x, int16_t y) {
    for (int u = 0; u <= last; ++u) {
        for (int v = 0; v <= last; ++v) {
            plotPixel(buffer, plus(x, u), plus(y, v), at(picture, last - u, last - v));
        }
    }
}

void drawHeadLeft(uint8_t* buffer, const uint8_t* picture, int16_t x, int16_t y) {
    for (int u = 0; u <= last; ++u) {
        // Column and row just swap, so the source's top right corner lands bottom left.
        for (int v = 0; v <= last; ++v) plotPixel(buffer, plus(x, u), plus(y, v), at(picture, v, u));
    }
}

void eraseSquare(uint8_t* buffer, int16_t x, int16_t y) {
    for (int i = 0; i <= last; ++i) {
        for (int j = 0; j <= last; ++j) plotPixel(buffer, plus(x, i), plus(y, j), 0);
    }
}
