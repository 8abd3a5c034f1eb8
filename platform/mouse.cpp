#include "platform/mouse.h"

#include "platform/host.h"
#include "platform/screen.h"

namespace {

struct MouseState {
    int visibility;
    int x, y;
    int held;            // buttons down now, bit 0 left, 1 right, 2 middle
    int pressed;         // pressed since the last button query
    int pressX, pressY;  // where the first of those presses was made
    int keptX, keptY, keptButtons;
};

constexpr MouseState resetState = {-1, screenWidth / 2, screenHeight / 2, 0, 0, 0,
                                   0,  screenWidth / 2, screenHeight / 2, 0};
MouseState mouse = resetState;

int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

int resetMouse() {
    if (!hostHasMouse()) return 0;
    mouse = resetState;
    hostWarpPointer(mouse.x, mouse.y);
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
    // A press nobody has seen yet is reported where it was made, however
    // far the pointer went on, so a quick tap counts at the place tapped.
    mouse.keptX = mouse.pressed ? mouse.pressX : mouse.x;
    mouse.keptY = mouse.pressed ? mouse.pressY : mouse.y;
    mouse.keptButtons = mouse.held | mouse.pressed;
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
    mouse.pressed = 0;
    return mouse.keptButtons;
}

int pointerShown() { return mouse.visibility == 0; }
int mouseXNow() { return mouse.x; }
int mouseYNow() { return mouse.y; }

void sinkPointer(int x, int y) {
    mouse.x = clampInt(x, 0, screenWidth - 1);
    mouse.y = clampInt(y, 0, screenHeight - 1);
}

void sinkButton(int button, int down) {
    if (button < 0 || button > 2) return;
    const int bit = 1 << button;
    if (down) {
        if (!mouse.pressed) {
            mouse.pressX = mouse.x;
            mouse.pressY = mouse.y;
        }
        mouse.held |= bit;
        mouse.pressed |= bit;
    } else {
        mouse.held &= ~bit;
    }
}

void forgetPresses() { mouse.pressed = 0; }
