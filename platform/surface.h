// What the graphics files share among themselves: the framebuffer and the
// drawing state of the surface.
#pragma once
#include <cstdint>

#include "platform/screen.h"

struct SurfaceState {
    uint8_t pixels[screenHeight][screenWidth];
    uint8_t colour;
    uint8_t mask[8];
    int currentX, currentY;
    int textRow, textColumn;  // 1-based cell of the text position
    int consoleRow, consoleColumn;
    int cursorOn;                 // the text cursor is wanted
    int cursorDrawn;              // its cell is inverted right now
    int cursorRow, cursorColumn;  // the cell that is inverted
    int active;
    int changed;
};

extern SurfaceState surface;

// Plots one pixel in the drawing colour, clipped, ignoring the mask.
inline void plot(int x, int y) {
    if (x >= 0 && x < screenWidth && y >= 0 && y < screenHeight) surface.pixels[y][x] = surface.colour;
}
// Plots through the fill mask.
inline void plotMasked(int x, int y) {
    if (x < 0 || x >= screenWidth || y < 0 || y >= screenHeight) return;
    if (surface.mask[y & 7] & (0x80 >> (x & 7))) surface.pixels[y][x] = surface.colour;
}

// Drawing operations take the text cursor off before they draw and put it
// back afterwards, so it never becomes part of the picture.
void hideTextCursor();
void showTextCursor();
