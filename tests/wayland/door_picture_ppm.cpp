// Writes the door's picture as a binary PPM on standard output, for the
// Wayland door's test to compare a screenshot with.
#include <cstdio>

#include "platform/palette.h"
#include "session/door/door_picture.h"

int main() {
    std::printf("P6\n%d %d\n255\n", doorSize, doorSize);
    for (int y = 0; y < doorSize; ++y) {
        for (int x = 0; x < doorSize; ++x) {
            const uint32_t rgb = standardPalette[doorPixel(x, y) & 15];
            std::putchar(static_cast<int>((rgb >> 16) & 0xFF));
            std::putchar(static_cast<int>((rgb >> 8) & 0xFF));
            std::putchar(static_cast<int>(rgb & 0xFF));
        }
    }
    return 0;
}
