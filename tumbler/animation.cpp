#include "tumbler/animation.h"

#include "tumbler/clown_picture.h"
#include "tumbler/machine.h"
#include "tumbler/offscreen.h"
#include "tumbler/painters.h"
#include "tumbler/ticks.h"

uint8_t* offscreen = nullptr;
uint8_t* screen = nullptr;

namespace {

using Painter = void (*)(uint8_t*, const uint8_t*, int16_t, int16_t);

// One frame, its square and erase square given relative to the left edge of
// its group of four.
struct Frame {
    Painter draw;
    int16_t drawAt;
    int16_t pause;
    int16_t eraseAt;
};

// Along the upper row to the right. The erase squares of the two sideways
// frames lie a little left of the drawn squares so that, with the trailing
// black column, no stray pixels stay behind.
constexpr Frame rightward[4] = {
    {drawUpright, 0, 10, 0},
    {drawHeadRight, 39, 0, 38},
    {drawUpsideDown, 74, 10, 72},
    {drawHeadLeft, 105, 0, 105},
};
// Back along the lower row to the left.
constexpr Frame leftward[4] = {
    {drawUpright, 0, 10, 0},
    {drawHeadLeft, -35, 0, -35},
    {drawUpsideDown, -66, 10, -67},
    {drawHeadRight, -101, 0, -102},
};
constexpr int16_t upperGroups[2] = {0, 140};
constexpr int16_t lowerGroups[2] = {281, 141};
constexpr int16_t upperRowEnd = 281;
constexpr int16_t lowerRowEnd = 0;
constexpr int16_t rowPairs[3] = {4, 69, 134};

int16_t plus(int16_t base, int16_t offset) { return static_cast<int16_t>(base + offset); }

// Draw, show, pause, erase, then the key test.
int playFrame(const Frame& frame, int16_t group, int16_t y) {
    frame.draw(offscreen, clownPicture.data(), plus(group, frame.drawAt), y);
    showBuffer(offscreen, screen);
    if (frame.pause > 0) pauseTicks(frame.pause);
    eraseSquare(offscreen, plus(group, frame.eraseAt), y);
    return machineKeyWaiting();
}

int playGroup(const Frame* frames, int16_t group, int16_t y) {
    if (machineKeyWaiting()) return 1;
    for (int f = 0; f < 4; ++f) {
        if (playFrame(frames[f], group, y)) return 1;
    }
    return 0;
}

}  // namespace

int playRowPair(int16_t y) {
    const int16_t lowerY = plus(y, squareSize);
    for (int16_t group : upperGroups) {
        if (playGroup(rightward, group, y)) return 1;
    }
    if (playFrame(rightward[0], upperRowEnd, y)) return 1;
    for (int16_t group : lowerGroups) {
        if (playGroup(leftward, group, lowerY)) return 1;
    }
    if (machineKeyWaiting()) return 1;
    return playFrame(leftward[0], lowerRowEnd, lowerY);
}

void runAnimation() {
    clearBuffer(offscreen);
    for (;;) {
        for (int16_t y : rowPairs) {
            if (playRowPair(y)) {
                machineReadKey();
                machineTextMode();
                return;
            }
        }
    }
}
