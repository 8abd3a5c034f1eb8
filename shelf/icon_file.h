// A shelf icon file (ICONS/ID.ICO): 32 x 32 pixels, column by column, one
// byte each, "a" to "p" the sixteen colours. Read here, the one way: the room
// paints what this reads; qfsetup takes a file only when every pixel read is
// one of the colours.
#pragma once
#include <cstdint>

#include "shelf/text_file.h"

constexpr int iconSide = 32;

// Reads an icon from a file opened with openTextFile or openTextBytes, as
// the room reads it: cells[column][row] is the byte minus 'a', whatever the
// byte, and -1 - 'a' where the file has ended (both outside 0-15 paint
// white). 0 when a read failed: the cells up to the failed one, that one
// too, are set, the others keep what they held.
int readIconCells(TextFile* file, int16_t cells[iconSide][iconSide]);
