#include "launcher/shelf_icons.h"

#include "launcher/app_list.h"
#include "launcher/read_only_file.h"
#include "platform/graphics.h"

int16_t iconBuffer[32][32];

void loadIcon(const char* path) {
    // Opened read-only: a write-protected icon must still show on its shelf.
    TextFile file;
    if (!openTextFile(&file, path)) return;
    for (int c = 0; c < 32; ++c) {
        for (int r = 0; r < 32; ++r) {
            // The end of the file gives -1, which paints as white.
            iconBuffer[c][r] = static_cast<int16_t>(readTextByte(&file) - 97);
            if (file.failed) {
                drawText("Error");
                closeTextFile(&file);
                return;
            }
        }
    }
    closeTextFile(&file);
}

void paintIcon(int x, int y) {
    for (int c = 0; c < 32; ++c) {
        for (int r = 0; r < 32; ++r) {
            setColor(iconBuffer[c][r]);
            setPixel(x + c, y + r);
        }
    }
}

void iconSlotPosition(int index, int* x, int* y) {
    if (index < 10) {
        *x = 48 + 33 * index;
        *y = 134;
    } else if (index < 40) {
        // The lower shelves start one pixel further left than the top one.
        *x = 47 + 33 * (index % 10);
        *y = 134 + 40 * (index / 10);
    } else {
        *x = 377;
        *y = 254;
    }
}

void drawShelfIcons(int lastIndex) {
    for (int i = 0; i <= lastIndex && i < appSlots; ++i) {
        loadIcon(AppTable[i].iconFile);
        int x = 0, y = 0;
        iconSlotPosition(i, &x, &y);
        paintIcon(x, y);
    }
}
