#include "platform/mouse.h"

#include "platform/host.h"
#include "platform/poll.h"

namespace {

struct MouseState {
    int visibility;
    int x, y;
    int held;      // buttons down now, bit 0 left, 1 right, 2 middle
    int latched;   // pressed since the last button query
    int keptX, keptY, keptButtons;
};

MouseState mouse = {-1, 320, 240, 0, 0, 0, 0, 0};

int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

int resetMouse() {
    if (!hostHasMouse()) return 0;
    mouse = MouseState{-1, 320, 240, 0, 0, 320, 240, 0};
    hostWarpPointer(320, 240);
    return 0xFFFF;
}

void setPointerVisible(int flag) {
    if (flag) {
        if (mouse.visibility < 0) ++mouse.visibility;
    } else {
        --mouse.visibility;
    }
}

void readMouse() {
    pollHost();
    mouse.keptX = mouse.x;
    mouse.keptY = mouse.y;
    mouse.keptButtons = mouse.held | mouse.latched;
}

int mouseX() {
    readMouse();
    return mouse.keptX;
}

int mouseY() {
    readMouse();
    return mouse.keptY;
}

int mouseButtons() {
    readMouse();
    // A quick click is seen once, by the first button query after it.
    mouse.latched = 0;
    return mouse.keptButtons;
}

int pointerShown() { return mouse.visibility == 0; }
int mouseXNow() { return mouse.x; }
int mouseYNow() { return mouse.y; }

void sinkPointer(int x, int y) {
    x = clampInt(x, 0, 639);
    y = clampInt(y, 0, 479);
    // A click released before the pointer moved on belongs to where it was
    // made; once the pointer moves it must not fire somewhere else.
    if (x != mouse.x || y != mouse.y) mouse.latched &= mouse.held;
    mouse.x = x;
    mouse.y = y;
}

void sinkButton(int button, int down) {
    if (button < 0 || button > 2) return;
    const int bit = 1 << button;
    if (down) {
        mouse.held |= bit;
        mouse.latched |= bit;
    } else {
        mouse.held &= ~bit;
    }
}
