/*
 * Turns screen points into shelf rows and entry indexes, and entry indexes back into icon
 * positions, all from the constants in shelf.h.
 */
#include "scenery/shelf.h"

int shelfRowAt(int x, int y) {
    if (x < hitLeft || x > hitRight) return -1;
    for (int row = 0; row < shelfRowCount; ++row) {
        if (y >= shelfRows[row].top && y <= shelfRows[row].bottom) return row;
    }
    return -1;
}

// Expects an x that shelfRowAt has accepted: x = 368 gives (368 - 47) / 33 = 9, the last slot.
int slotInRow(int x, int rowBase) { return rowBase + (x - hitLeft) / slotWidth; }

int shelfPlaceAt(int x, int y) {
    if (x < hitLeft || x >= shelfOutlineRight) return -1;
    for (int row = 0; row < shelfRowCount; ++row) {
        if (y < shelfRows[row].top || y > shelfRows[row].bottom) continue;
        const int column = (x - hitLeft) / slotWidth;
        // At x = 377 the division gives 10, which would be the next row's first entry, so it is
        // held at 9.
        return shelfRows[row].base + (column < slotsPerRow ? column : slotsPerRow - 1);
    }
    return -1;
}

// Index 12 is row 1, column 2, so its icon sits at (47 + 66, 170 + 4) = (113, 174).
SlotPosition iconSlot(int index) {
    if (index >= extraSlotIndex) return {extraSlotX, extraSlotY};
    const int row = index / slotsPerRow, column = index % slotsPerRow;
    const int left = row == 0 ? topShelfIconLeft : lowerShelfIconLeft;
    return {left + slotWidth * column, shelfRows[row].top + iconInset};
}
