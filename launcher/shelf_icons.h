// The 32x32 icons on the bookshelf, one per entry of the list.
#pragma once
#include <cstdint>

#include "scenery/shelf.h"

constexpr int iconSize = slotSize;
// One buffer reused for every icon, [column][row]; black at start.
extern int16_t iconBuffer[iconSize][iconSize];

void loadIcon(const char* path);
void paintIcon(int x, int y);
void drawShelfIcons(int lastIndex);
