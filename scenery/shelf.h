// The bookshelf's geometry, for everything that draws on it or hit-tests
// it: the four shelf rows, their slots, the 41st position beyond the bottom
// shelf, and the password box on the wall beside it.
#pragma once

constexpr int shelfRowCount = 4;
constexpr int slotsPerRow = 10;
constexpr int slotWidth = 33;
constexpr int slotSize = 32;  // an icon is 32x32

// A row is hit when x lies in hitLeft..hitRight and y in top..bottom (all
// inclusive). base is the entry index of the row's first slot.
struct ShelfRow {
    int top, bottom, base;
};
constexpr ShelfRow shelfRows[shelfRowCount] = {{130, 167, 0}, {170, 207, 10}, {210, 247, 20}, {250, 287, 30}};
constexpr int hitLeft = 47;
constexpr int hitRight = 368;  // the tenth slot ends short of the shelf's edge

// Each shelf is drawn as an outline a pixel wider than its hit area.
constexpr int shelfOutlineLeft = 46;
constexpr int shelfOutlineRight = 378;

// The icons sit 4 pixels below a row's top; the top shelf's start one pixel
// further right than the three lower ones.
constexpr int iconInset = 4;
constexpr int topShelfIconLeft = 48;
constexpr int lowerShelfIconLeft = 47;
// The last table slot, painted beyond the bottom shelf's tenth and never hit.
constexpr int extraSlotIndex = shelfRowCount * slotsPerRow;
constexpr int extraSlotX = 377;
constexpr int extraSlotY = 254;

struct ScreenBox {
    int left, top, right, bottom;
};
// The password box: a black box with a grey frame inside it, on the back wall.
constexpr ScreenBox passwordBox = {400, 130, 630, 220};
constexpr ScreenBox passwordFrame = {402, 132, 628, 218};

// The row (0-3) that (x, y) lies in, or -1.
int shelfRowAt(int x, int y);
// The entry index of the slot at x in the row whose first slot is rowBase.
int slotInRow(int x, int rowBase);
// The entry index (0-39) of the place on the shelves that holds (x, y):
// the rows the room's clicks hit, the tenth place widened to the shelf's
// edge so that the whole white of the shelf counts; -1 elsewhere.
int shelfPlaceAt(int x, int y);

struct SlotPosition {
    int x, y;
};
// The top-left pixel of entry index's icon (0-40).
SlotPosition iconSlot(int index);
