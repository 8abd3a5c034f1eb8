#include "launcher/selection.h"

#include <cstring>

#include "launcher/app_list.h"
#include "launcher/masked_line.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "scenery/masks.h"
#include "scenery/shelf.h"
#include "shelf/room_contract.h"

static_assert(shelfRowCount * slotsPerRow == shelfSlots, "the drawn shelves hold the list's slots");

namespace {

constexpr int promptRow = 10, fieldRow = 11, fieldColumn = 55, fieldLength = 8;
constexpr int boxColour = 0, frameColour = 7;

PasswordCopies copies;

void wipe(char* bytes, size_t size) {
    volatile char* p = bytes;
    for (size_t i = 0; i < size; ++i) p[i] = 0;
}

void wipeCopies() {
    wipe(copies.typed, sizeof copies.typed);
    wipe(copies.marked, sizeof copies.marked);
}

void fillBox(const ScreenBox& box) { drawRectangle(filledShape, box.left, box.top, box.right, box.bottom); }

// The box lies on nothing but the back wall, so painting the wall over it
// restores the room pixel for pixel.
void paintBoxOver() {
    setColor(10);
    setFillMask(solidMask);
    fillBox(passwordBox);
    setColor(7);
    setFillMask(wallPattern);
    fillBox(passwordBox);
}

}  // namespace

const PasswordCopies& passwordCopies() { return copies; }

int askPassword(int index) {
    setPointerVisible(0);
    setColor(boxColour);
    setFillMask(solidMask);
    fillBox(passwordBox);
    setColor(frameColour);
    drawRectangle(outlineShape, passwordFrame.left, passwordFrame.top, passwordFrame.right, passwordFrame.bottom);
    setTextPosition(promptRow, fieldColumn);
    printText("Enter your Password:");
    if (!readMaskedLine(copies.typed, fieldRow, fieldColumn, fieldLength)) {
        wipeCopies();
        return 0;
    }
    size_t n = 0;
    for (; copies.typed[n] != '\0'; ++n) {
        copies.marked[n] = static_cast<char>(static_cast<unsigned char>(copies.typed[n]) | 0x80);
    }
    copies.marked[n] = '\0';
    const int match = std::strcmp(copies.marked, AppTable[index].password) == 0;
    // Nothing of a password stays in memory once it has been compared.
    wipeCopies();
    return match;
}

Selection selectEntry(int x, int rowBase, int lastIndex) {
    const int index = slotInRow(x, rowBase);
    if (index > lastIndex) return {-1, 0};
    const AppEntry& entry = AppTable[index];
    if (std::strcmp(entry.password, "*") == 0 || askPassword(index)) {
        return {choiceStatus(index), std::strcmp(entry.programName, wayOutProgram) == 0};
    }
    paintBoxOver();
    // Clicks made while the box was open were meant for it, not the shelf.
    forgetPresses();
    setPointerVisible(1);
    return {-1, 0};
}
