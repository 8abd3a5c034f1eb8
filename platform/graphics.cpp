/*
 * Keeps the screen in one global surface, which the text and shape code share, and changes it in
 * memory alone. Entering graphics mode comes first, because it clears the surface and sets the
 * starting colour, mask and text positions. A drawing call takes the text cursor off, writes
 * pixels, marks the frame changed and puts the cursor back, so the cursor's inverted cell never
 * mixes with the drawing. The frame is then read through framePixels when takeFrameChanged says
 * so.
 */
#include "platform/graphics.h"

#include <cstring>

#include "platform/host.h"
#include "platform/surface.h"

SurfaceState surface;

namespace {

void markChanged() { surface.changed = 1; }

int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

void orderPair(int& a, int& b) {
    if (a > b) {
        const int t = a;
        a = b;
        b = t;
    }
}

void plotLine(int x1, int y1, int x2, int y2) {
    // Bresenham: 8-connected, both ends drawn.
    const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
    // Held negative, so that err weighs both axes at once. From (0,0) to (3,1), dx is 3, dy is -1
    // and err starts at 2, giving (0,0), (1,0), (2,1), (3,1).
    const int dy = y2 > y1 ? y1 - y2 : y2 - y1;
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x1, y1);
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

}  // namespace

int setVideoMode(int mode) {
    if (mode == graphicsMode) {
        if (!surface.active && !hostOpenScreen()) return 0;
        // Asking for graphics mode again while it is active clears everything, the text cursor
        // included, without reopening the screen.
        std::memset(&surface, 0, sizeof surface);
        surface.colour = 15;
        std::memset(surface.mask, 0xFF, sizeof surface.mask);
        surface.textRow = surface.textColumn = 1;
        surface.consoleRow = surface.consoleColumn = 1;
        surface.active = 1;
        surface.changed = 1;
        return 30;
    }
    if (mode == startupMode && surface.active) {
        // The pixels are left in place, so the host can still read the last frame while it closes.
        surface.active = 0;
        hostCloseScreen();
    }
    return 0;
}

// A colour outside 0 to 15 becomes 15 and is not clamped to the nearer end: -1 gives 15, not 0.
void setColor(int colour) { surface.colour = static_cast<uint8_t>(colour < 0 || colour > 15 ? 15 : colour); }

void setFillMask(const uint8_t mask[8]) { std::memcpy(surface.mask, mask, 8); }

void drawRectangle(int control, int x1, int y1, int x2, int y2) {
    orderPair(x1, x2);
    orderPair(y1, y2);
    hideTextCursor();
    if (control == filledShape) {
        const int lastX = screenWidth - 1, lastY = screenHeight - 1;
        const int left = clampInt(x1, 0, lastX), right = clampInt(x2, 0, lastX);
        const int top = clampInt(y1, 0, lastY), bottom = clampInt(y2, 0, lastY);
        // Clamping alone would pull a box that lies wholly off the screen onto its edge: x from
        // 700 to 800 would become column 639.
        if (x1 <= lastX && x2 >= 0 && y1 <= lastY && y2 >= 0) {
            for (int y = top; y <= bottom; ++y) {
                for (int x = left; x <= right; ++x) plotMasked(x, y);
            }
        }
    } else if (control == outlineShape) {
        plotLine(x1, y1, x2, y1);
        plotLine(x1, y2, x2, y2);
        plotLine(x1, y1, x1, y2);
        plotLine(x2, y1, x2, y2);
    }
    markChanged();
    showTextCursor();
}

void moveTo(int x, int y) {
    surface.currentX = x;
    surface.currentY = y;
}

void lineTo(int x, int y) {
    hideTextCursor();
    plotLine(surface.currentX, surface.currentY, x, y);
    surface.currentX = x;
    surface.currentY = y;
    markChanged();
    showTextCursor();
}

void setPixel(int x, int y) {
    hideTextCursor();
    plot(x, y);
    markChanged();
    showTextCursor();
}

int getPixel(int x, int y) {
    if (x < 0 || x >= screenWidth || y < 0 || y >= screenHeight) return -1;
    return surface.pixels[y][x];
}

const uint8_t* framePixels() { return &surface.pixels[0][0]; }

int graphicsActive() { return surface.active; }

int takeFrameChanged() {
    const int changed = surface.changed;
    surface.changed = 0;
    return changed;
}
