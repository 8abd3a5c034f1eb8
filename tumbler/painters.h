// Drawing the 32x32 clown in its four orientations, and wiping it away.
// All of them go through plotPixel column by column, left to right, each
// column top to bottom, so every one leaves a black column just right of its
// square. A picture is 1,024 colour indices stored column by column.
#pragma once
#include <cstdint>

constexpr int squareSize = 32;
constexpr int squarePixels = squareSize * squareSize;

// Source column c, row r lands at (x + u, y + v):
void drawUpright(uint8_t* buffer, const uint8_t* picture, int16_t x, int16_t y);     // u = c,      v = r
void drawHeadRight(uint8_t* buffer, const uint8_t* picture, int16_t x, int16_t y);   // u = 31 - r, v = c
void drawUpsideDown(uint8_t* buffer, const uint8_t* picture, int16_t x, int16_t y);  // u = 31 - c, v = 31 - r
// The mirror image about the main diagonal, not a quarter turn.
void drawHeadLeft(uint8_t* buffer, const uint8_t* picture, int16_t x, int16_t y);  // u = r,      v = c
// Blackens columns x to x + 32 of rows y to y + 31.
void eraseSquare(uint8_t* buffer, int16_t x, int16_t y);
