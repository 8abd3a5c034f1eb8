/*
 * Draws the shelf's icons through one shared buffer, so each picture must be painted before the
 * next load overwrites it.
 */
#include "launcher/shelf_icons.h"

#include "launcher/app_list.h"
#include "platform/graphics.h"
#include "scenery/shelf.h"
#include "shelf/icon_file.h"
#include "shelf/text_file.h"

static_assert(iconSize == iconSide, "a slot holds an icon file's picture");

int16_t iconBuffer[iconSize][iconSize];

void loadIcon(const char* path) {
    // Opened read-only: a write-protected icon must still show on its shelf.
    TextFile file;
    // On a failed open iconBuffer keeps its contents, so the slot repeats the previously loaded
    // picture, or stays black if none was.
    if (!openTextFile(&file, path)) return;
    if (!readIconCells(&file, iconBuffer)) drawText("Error");
    closeTextFile(&file);
}

void paintIcon(int x, int y) {
    for (int c = 0; c < iconSize; ++c) {
        for (int r = 0; r < iconSize; ++r) {
            setColor(iconBuffer[c][r]);
            setPixel(x + c, y + r);
        }
    }
}

void drawShelfIcons(int lastIndex) {
    // With lastIndex at -1 nothing is drawn.
    for (int i = 0; i <= lastIndex && i < appSlots; ++i) {
        loadIcon(AppTable[i].iconFile);
        const SlotPosition at = iconSlot(i);
        paintIcon(at.x, at.y);
    }
}
