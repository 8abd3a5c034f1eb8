/*
 * Turns a bounding box into a centre and semi-axes, traces one quarter of the outline with integer
 * steps, mirrors it into the other three, and for a filled shape floods from the centre.
 */
#include "platform/graphics.h"
#include "platform/surface.h"

namespace {

void plotFour(int cx, int cy, int x, int y) {
    plot(cx + x, cy + y);
    plot(cx - x, cy + y);
    plot(cx + x, cy - y);
    plot(cx - x, cy - y);
}

// Midpoint ellipse: an 8-connected outline around (cx, cy).
void plotEllipse(int cx, int cy, long a, long b) {
    const long a2 = a * a, b2 = b * b;
    long x = 0, y = b;
    long dx = 0, dy = 2 * a2 * y;
    long d = b2 - a2 * b + a2 / 4;
    // While the curve is flatter than it is steep, x moves on at each step; the second loop moves
    // y instead. With a = 4 and b = 2 the quarter is (0,2), (1,2), (2,2), (3,1), (4,0).
    while (dx < dy) {
        plotFour(cx, cy, static_cast<int>(x), static_cast<int>(y));
        ++x;
        dx += 2 * b2;
        if (d < 0) {
            d += b2 + dx;
        } else {
            --y;
            dy -= 2 * a2;
            d += b2 + dx - dy;
        }
    }
    d = b2 * (2 * x + 1) * (2 * x + 1) / 4 + a2 * (y - 1) * (y - 1) - a2 * b2;
    while (y >= 0) {
        plotFour(cx, cy, static_cast<int>(x), static_cast<int>(y));
        --y;
        dy -= 2 * a2;
        if (d > 0) {
            d += a2 - dy;
        } else {
            ++x;
            dx += 2 * b2;
            d += a2 - dy + dx;
        }
    }
}

}  // namespace

void drawEllipse(int control, int x1, int y1, int x2, int y2) {
    if (x1 == x2 || y1 == y2) return;
    // The centre and semi-axes truncate toward 0, as integer division does.
    const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    const int a = (x2 > x1 ? x2 - x1 : x1 - x2) / 2;
    const int b = (y2 > y1 ? y2 - y1 : y1 - y2) / 2;
    hideTextCursor();
    plotEllipse(cx, cy, a, b);
    surface.changed = 1;
    showTextCursor();
    // The outline must be there first, as its colour is the boundary that stops the fill.
    if (control == filledShape) floodFill(cx, cy, surface.colour);
}
