// The 32x32 icons on the bookshelf, one per entry of the list.
#pragma once
#include <cstdint>

// One buffer reused for every icon, [column][row]; black at start.
extern int16_t iconBuffer[32][32];

void loadIcon(const char* path);
void paintIcon(int x, int y);
void drawShelfIcons(int lastIndex);
// The top-left pixel of entry index's slot.
void iconSlotPosition(int index, int* x, int* y);
