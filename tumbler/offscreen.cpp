#include "tumbler/offscreen.h"

#include <cstring>

#include "tumbler/machine.h"

void plotPixel(uint8_t* buffer, int16_t x, int16_t y, uint8_t colour) {
    const long at = x + long{pictureWidth} * y;
    buffer[at] = colour;
    // Every painter goes left to right, so the next column overwrites this
    // zero; the last column leaves it as a black border that wipes whatever
    // the previous frame left there.
    buffer[at + 1] = 0;
}

void clearBuffer(uint8_t* buffer) {
    for (int16_t x = 0; x < pictureWidth; ++x) {
        for (int16_t y = 0; y < pictureHeight; ++y) plotPixel(buffer, x, y, 0);
    }
}

void showBuffer(const uint8_t* buffer, uint8_t* screen) {
    machineHoldInterrupts();
    std::memcpy(screen, buffer, pictureBytes);
    machineAllowInterrupts();
}
