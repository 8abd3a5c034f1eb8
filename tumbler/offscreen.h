// The off-screen buffer in the layout of mode 13h, and the three operations
// that touch it as a whole or a pixel at a time.
#pragma once
#include <cstdint>

constexpr int pictureWidth = 320;
constexpr int pictureHeight = 200;
constexpr int pictureBytes = pictureWidth * pictureHeight;
// The block is a little larger than the picture: plotPixel's trailing zero
// after the last pixel must land inside it.
constexpr int offscreenBytes = 65512;

// Writes the colour at (x, y) and a zero just after it.
void plotPixel(uint8_t* buffer, int16_t x, int16_t y, uint8_t colour);
// Blackens the picture and the byte after it.
void clearBuffer(uint8_t* buffer);
// Copies the picture to the screen in one piece.
void showBuffer(const uint8_t* buffer, uint8_t* screen);
