/*
 * Obtains the buffer before the display, so either failure is reported as text and the animation
 * runs only with both.
 */
#include "tumbler/startup.h"

#include "tumbler/animation.h"
#include "tumbler/machine.h"
#include "tumbler/offscreen.h"

int tumblerMain() {
    offscreen = machineObtainBlock(offscreenBytes);
    if (offscreen == nullptr) {
        machineWriteText("sorry, not enough memory\n");
        return 0;
    }
    if (!machineGraphicsMode()) {
        machineWriteText("sorry, no display\n");
    } else {
        screen = machineDisplayMemory();
        runAnimation();
    }
    // Both branches meet here, so the block is released even when no display came up.
    machineReleaseBlock(offscreen);
    offscreen = nullptr;
    return 0;
}
