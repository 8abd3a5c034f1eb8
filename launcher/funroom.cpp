#include "launcher/funroom.h"

#include "launcher/app_list.h"
#include "launcher/messages.h"
#include "launcher/selection.h"
#include "launcher/shelf_icons.h"
#include "launcher/spoken_names.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "scenery/clock.h"
#include "scenery/room.h"

int farewellFlag = 0;

namespace {

constexpr long idleSeconds = 120;
constexpr int idleStatus = 41;

struct ShelfRow {
    int top, bottom, base;
};
constexpr ShelfRow shelfRows[4] = {{130, 167, 0}, {170, 207, 10}, {210, 247, 20}, {250, 287, 30}};
constexpr int rowLeft = 47, rowRight = 368;

struct LoopState {
    int lastIndex;
    int lastX, lastY;
    long lastActivity;
    int exitStatus;
    int done;
};

LoopState loop;

int discardWaitingKey() {
    if (!keyWaiting()) return 0;
    readKey();
    return 1;
}

void runMainPass() {
    const int keyCame = discardWaitingKey();
    const int x = mouseX();
    const int y = mouseY();
    spokenNamesPass(x, y, keyCame);
    if (x != loop.lastX || y != loop.lastY) {
        loop.lastX = x;
        loop.lastY = y;
        loop.lastActivity = calendarSeconds();
    }
    for (const ShelfRow& row : shelfRows) {
        if (x >= rowLeft && x <= rowRight && y >= row.top && y <= row.bottom && mouseButtons() > 0) {
            spokenNamesPass(x, y, 1);
            loop.exitStatus = selectEntry(x, row.base, loop.lastIndex);
            if (loop.exitStatus >= 0) loop.done = 1;
        }
    }
    updateClock();
    if (discardWaitingKey()) spokenNamesPass(x, y, 1);
    if (calendarSeconds() - loop.lastActivity >= idleSeconds) {
        loop.exitStatus = idleStatus;
        loop.done = 1;
    }
    // The window closed or the program was told to stop: leave through the
    // normal shutdown, as nobody chose anything.
    if (quitRequested()) {
        loop.exitStatus = 0;
        farewellFlag = 0;
        loop.done = 1;
    }
}

void runRoom() {
    drawRoom();
    drawShelfIcons(loop.lastIndex);
    farewellFlag = 0;
    setPointerVisible(1);
    startSpokenNames(loop.lastIndex);
    while (!loop.done) runMainPass();
    stopSpokenNames();
}

void runWelcome() {
    printText(welcomeText);
    const int key = readKey();
    farewellFlag = 1;
    if (key == 'y' || key == 'Y') {
        drawRoom();
        printText(waitPromptText);
        // The key that ends the wait stays for whoever runs next.
        do {
            updateClock();
        } while (!keyWaiting() && !quitRequested());
    }
    if (quitRequested()) farewellFlag = 0;
    loop.exitStatus = 0;
}

}  // namespace

int funroomMain() {
    loop = LoopState{-1, 0, 0, 0, 0, 0};
    farewellFlag = 0;
    if (setVideoMode(graphicsMode) == 0) {
        setVideoMode(startupMode);
        printText(vgaMissingText);
        return 0;
    }
    if (resetMouse() == 0) {
        setVideoMode(startupMode);
        printText(mouseMissingText);
        return 0;
    }
    for (int i = 0; i < appSlots; ++i) clearAppEntry(i);
    resetClock();
    loop.lastX = loop.lastY = 0;
    loop.lastIndex = loadAppList();
    if (loop.lastIndex < 0) {
        runWelcome();
    } else {
        runRoom();
    }
    setPointerVisible(0);
    resetMouse();
    setVideoMode(startupMode);
    if (farewellFlag == 1) printText(farewellText);
    return loop.exitStatus;
}
