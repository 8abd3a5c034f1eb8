#include "launcher/selection.h"

#include <cstring>

#include "launcher/app_list.h"
#include "launcher/funroom.h"
#include "launcher/masked_line.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "scenery/masks.h"

namespace {

void wipe(char* bytes, size_t size) {
    volatile char* p = bytes;
    for (size_t i = 0; i < size; ++i) p[i] = 0;
}

}  // namespace

int askPassword(int index) {
    setPointerVisible(0);
    setColor(0);
    setFillMask(solidMask);
    drawRectangle(3, 400, 130, 630, 220);
    setColor(7);
    drawRectangle(2, 402, 132, 628, 218);
    setTextPosition(10, 55);
    printText("Enter your Password:");
    char typed[9];
    if (!readMaskedLine(typed, 11, 55, 8)) {
        wipe(typed, sizeof typed);
        return 0;
    }
    char marked[9];
    size_t n = 0;
    for (; typed[n] != '\0'; ++n) marked[n] = static_cast<char>(static_cast<unsigned char>(typed[n]) | 0x80);
    marked[n] = '\0';
    const int match = std::strcmp(marked, AppTable[index].password) == 0;
    // Nothing of a password stays in memory once it has been compared.
    wipe(typed, sizeof typed);
    wipe(marked, sizeof marked);
    return match;
}

int selectEntry(int x, int rowBase, int lastIndex) {
    const int index = rowBase + (x - 47) / 33;
    if (index > lastIndex) return -1;
    const AppEntry& entry = AppTable[index];
    if (std::strcmp(entry.password, "*") == 0 || askPassword(index)) {
        if (std::strcmp(entry.programName, "COMMAND.COM") == 0) farewellFlag = 1;
        return 40 - index;
    }
    setColor(10);
    setFillMask(solidMask);
    drawRectangle(3, 400, 130, 630, 220);
    setColor(7);
    setFillMask(wallPattern);
    drawRectangle(3, 400, 130, 630, 220);
    setPointerVisible(1);
    return -1;
}
