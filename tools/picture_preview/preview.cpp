// Paints the built-in pictures at their places in a rough copy of the room
// (walls, floor, desk top, bookshelf, aquarium, window panes) and writes a
// 640x480 PPM, to look at the pictures against their surroundings before the
// real room can be rendered. Usage: picture_preview out.ppm
#include <cstdio>
#include <cstdlib>

#include "scenery/pictures.h"

namespace {

constexpr int width = 640;
constexpr int height = 480;
// Holds palette indices, not colours; main looks them up when writing. Anything left unpainted,
// such as row 0 on the far left, stays 0, which is black.
int screen[height][width];

const unsigned char palette[16][3] = {
    {0, 0, 0},       {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},   {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};

// An 8x8 tile, one byte a row with the top bit leftmost: 0x0C in row 2 sets columns 4 and 5.
const unsigned char wall[8] = {0x81, 0x00, 0x0C, 0x0C, 0xC0, 0xC0, 0x00, 0x81};

// All painting ends here or in fill, and both clip. Callers rely on it: an outline with its right
// edge at 640 simply loses that edge.
void dot(int x, int y, int c) {
    if (x >= 0 && x < width && y >= 0 && y < height) screen[y][x] = c;
}

void box(int x1, int y1, int x2, int y2, int c) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) dot(x, y, c);
}

void outline(int x1, int y1, int x2, int y2, int c) {
    for (int x = x1; x <= x2; ++x) { dot(x, y1, c); dot(x, y2, c); }
    for (int y = y1; y <= y2; ++y) { dot(x1, y, c); dot(x2, y, c); }
}

// Bresenham's line for every direction, both ends drawn. dy is kept negative so that one error
// term serves both axes. From (0,0) to (2,1) err starts at 1 and the dots are (0,0), (1,1), (2,1).
void line(int x0, int y0, int x1, int y1, int c) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        dot(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        // Taken once, before err changes, so that both tests judge the same error; a diagonal step
        // passes both.
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

// Scanline-free flood fill with an explicit stack; patterned when asked.
int stackX[width * height], stackY[width * height];
// Floods from (sx, sy) through every colour except the boundary, so the outline must be closed in
// exactly that colour. Only the four direct neighbours are followed, which keeps the flood from
// slipping through a diagonal line.
void fill(int sx, int sy, int boundary, int c, bool patterned) {
    static bool seen[height][width];
    for (auto& row : seen) for (bool& s : row) s = false;
    int top = 0;
    stackX[top] = sx; stackY[top] = sy; ++top;
    while (top > 0) {
        --top;
        const int x = stackX[top], y = stackY[top];
        if (x < 0 || x >= width || y < 0 || y >= height) continue;
        // The colour alone can't tell where the flood has been, as a patterned fill leaves many
        // pixels unchanged; without seen it would visit them again and again.
        if (seen[y][x] || screen[y][x] == boundary) continue;
        seen[y][x] = true;
        if (!patterned || (wall[y % 8] & (0x80 >> (x % 8)))) screen[y][x] = c;
        const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
        for (int k = 0; k < 4; ++k) { stackX[top] = nx[k]; stackY[top] = ny[k]; ++top; }
    }
}

// Pictures are stored column by column, 32 rows each: entry 33 lands at (x + 1, y + 1), and a
// count of 640 makes 20 columns. Every entry is painted, and must be 0 to 15 because main indexes
// the palette with it unchecked.
void picture(const int16_t* p, int x, int y, int count) {
    for (int i = 0; i < count; ++i) dot(x + i / 32, y + i % 32, p[i]);
}

void mockRoom() {
    box(0, 1, 639, 479, 10);
    outline(0, 1, 640, 479, 0);
    outline(50, 1, 640, 300, 0);
    line(50, 300, 42, 310, 0);
    line(42, 310, 0, 400, 0);
    for (int y = 1; y < 300; ++y)
        for (int x = 50; x < 640; ++x)
            if (wall[y % 8] & (0x80 >> (x % 8))) dot(x, y, 7);
    // Needs the black edge at x = 50 intact. The wall pattern just painted spares it, since 50 % 8
    // is 2 and no tile row sets that bit.
    fill(1, 2, 0, 7, true);
    fill(600, 320, 0, 11, false);
    outline(50, 390, 590, 450, 0);
    line(50, 390, 70, 345, 0);
    line(70, 345, 570, 345, 0);
    line(570, 345, 590, 390, 0);
    // Comes before the pictures on the desk, as any black pixel of theirs would stop the flood.
    fill(100, 350, 0, 6, false);
    box(51, 391, 589, 449, 6);
    picture(pencilCupPicture, 476, 333, 1024);
    picture(crayonBoxPicture, 422, 350, 1024);
    picture(crayonsPicture, 390, 350, 640);
    picture(bookPicture, 200, 350, 1024);
    box(42, 125, 382, 310, 15);
    outline(42, 125, 382, 310, 8);
    line(50, 115, 42, 125, 8);
    line(50, 115, 387, 115, 8);
    line(382, 310, 387, 300, 8);
    line(387, 300, 387, 115, 8);
    line(382, 125, 387, 115, 8);
    // The boundary is now 8, the colour of the shelf's edges; the flood would run across black
    // lines.
    fill(51, 116, 8, 15, false);
    fill(383, 126, 8, 15, false);
    for (int k = 0; k < 4; ++k) outline(46, 130 + 40 * k, 378, 167 + 40 * k, 8);
    box(66, 61, 164, 115, 11);
    box(61, 65, 158, 125, 11);
    outline(61, 65, 158, 125, 0);
    line(61, 65, 66, 61, 0);
    line(66, 61, 164, 61, 0);
    line(164, 61, 164, 115, 0);
    line(164, 115, 158, 125, 0);
    line(158, 65, 164, 61, 0);
    picture(cavePicture, 62, 92, 1024);
    picture(waterPlantsPicture, 94, 92, 1024);
    picture(coralPicture, 126, 92, 1024);
    picture(fishPicture, 94, 70, 640);
    picture(radioPicture, 300, 92, 1024);
    // Four 32x32 quarters, 32 apart both ways, join into one 64x64 globe.
    picture(globeTopLeftPicture, 90, 290, 1024);
    picture(globeTopRightPicture, 122, 290, 1024);
    picture(globeBottomLeftPicture, 90, 322, 1024);
    picture(globeBottomRightPicture, 122, 322, 1024);
    box(500, 1, 639, 119, 15);
    outline(500, 1, 640, 119, 0);
    outline(510, 1, 640, 111, 0);
    outline(510, 1, 584, 111, 0);
    outline(602, 1, 640, 111, 0);
    outline(515, 1, 580, 36, 0);
    outline(515, 40, 580, 104, 0);
    outline(607, 1, 640, 36, 0);
    outline(607, 40, 640, 104, 0);
    // Each pane is filled one pixel inside its outline, so the frame lines survive.
    box(516, 2, 579, 35, 11);
    box(516, 41, 579, 103, 11);
    box(608, 2, 639, 35, 11);
    box(608, 41, 639, 103, 11);
    picture(treeCrownPicture, 608, 2, 1024);
    // Two boxes side by side cover columns 516 to 579, the exact width of the pane.
    picture(flowerBoxPicture, 516, 72, 1024);
    picture(flowerBoxPicture, 548, 72, 1024);
    picture(flowerBoxPicture, 608, 72, 1024);
    picture(birdPicture, 516, 2, 896);
    box(239, 12, 306, 70, 15);
    outline(239, 12, 306, 70, 4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_preview out.ppm\n");
        return 2;
    }
    mockRoom();
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", width, height);
    for (const auto& row : screen)
        for (int c : row) std::fwrite(palette[c], 1, 3, out);
    std::fclose(out);
    return 0;
}
