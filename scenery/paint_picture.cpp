#include "platform/graphics.h"
#include "scenery/room.h"

// Column-major: down the leftmost column first. Every entry is painted,
// black included, since the pictures carry their own backgrounds.
void paintPicture(const int16_t* picture, int x, int y, int count) {
    for (int i = 0; i < count; ++i) {
        setColor(picture[i]);
        setPixel(x + i / 32, y + i % 32);
    }
}
