#include <cstring>

#include "platform/graphics.h"
#include "platform/surface.h"

namespace {

// Visited pixels are tracked apart from their colour, so a fill through a
// patterned mask still reaches its whole region; the explicit stack keeps a
// full-screen region off the call stack. Each pixel is pushed at most once.
uint8_t visited[screenHeight][screenWidth];
int32_t pending[screenHeight * screenWidth];

}  // namespace

void floodFill(int x, int y, int boundary) {
    if (x < 0 || x >= screenWidth || y < 0 || y >= screenHeight || boundary < 0 || boundary > 15) return;
    if (surface.pixels[y][x] == boundary) return;
    hideTextCursor();
    std::memset(visited, 0, sizeof visited);
    const uint8_t edge = static_cast<uint8_t>(boundary);
    int top = 0;
    visited[y][x] = 1;
    pending[top++] = y * screenWidth + x;
    while (top > 0) {
        const int at = pending[--top];
        const int px = at % screenWidth, py = at / screenWidth;
        plotMasked(px, py);
        const int nx[4] = {px - 1, px + 1, px, px};
        const int ny[4] = {py, py, py - 1, py + 1};
        for (int k = 0; k < 4; ++k) {
            if (nx[k] < 0 || nx[k] >= screenWidth || ny[k] < 0 || ny[k] >= screenHeight) continue;
            if (visited[ny[k]][nx[k]] || surface.pixels[ny[k]][nx[k]] == edge) continue;
            visited[ny[k]][nx[k]] = 1;
            pending[top++] = ny[k] * screenWidth + nx[k];
        }
    }
    surface.changed = 1;
    showTextCursor();
}
