// The 640x480 sixteen-colour graphics surface: a framebuffer of colour
// indices with the drawing operations the room uses, and the console that
// shows standard output on it.
#pragma once
#include <cstdint>

constexpr int graphicsMode = 18;
constexpr int startupMode = -1;

// How drawRectangle and drawEllipse draw their shape: a one-pixel outline,
// or filled (a box: every pixel through the mask; an ellipse: its outline,
// then a flood fill from the centre).
constexpr int outlineShape = 2;
constexpr int filledShape = 3;

// 18: enter the graphics mode, returning 30 (text rows), or 0 when no screen
// can be had. -1: leave it again for the mode found at start.
int setVideoMode(int mode);
void setColor(int colour);
void setFillMask(const uint8_t mask[8]);
// control: outlineShape or filledShape.
void drawRectangle(int control, int x1, int y1, int x2, int y2);
void drawEllipse(int control, int x1, int y1, int x2, int y2);
void moveTo(int x, int y);
void lineTo(int x, int y);
void setPixel(int x, int y);
void floodFill(int x, int y, int boundary);
void setTextPosition(int row, int column);
void drawText(const char* text);
void setTextCursor(int on);

// Writes text at the console cursor: 8x16 cells, 30 rows of 80 columns,
// line breaks, tabs every 8 columns, scrolling, code 7 rings the bell.
void consoleWrite(const char* text);

// For the backends and the tests: the colour index at a pixel, and the
// whole frame, row by row.
int getPixel(int x, int y);
const uint8_t* framePixels();
// 1 while the graphics mode is active.
int graphicsActive();
// 1 when the frame changed since the last call.
int takeFrameChanged();
