// Small helpers the scenery tests share.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/mouse.h"
#include "scenery/masks.h"

// The colour a back-wall or side-wall pixel has: the pattern is tied to
// the screen, light grey on light green.
inline int wallColour(int x, int y) { return (wallPattern[y & 7] & (0x80 >> (x & 7))) ? 7 : 10; }

inline std::vector<uint8_t> frameCopy() { return std::vector<uint8_t>(framePixels(), framePixels() + 640 * 480); }

// Sets the host's wall clock, e.g. "05:00".
inline void setClock(const std::string& time) {
    int bad = 0;
    headlessLoadScenario(("clock " + time).c_str(), &bad);
}

// A fresh screen and mouse driver, the wall clock at `time`.
inline void freshScreen(const std::string& time = "10:10") {
    headlessReset();
    setClock(time);
    setVideoMode(graphicsMode);
    resetMouse();
}
