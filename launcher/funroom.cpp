#include "launcher/funroom.h"

#include "launcher/app_list.h"
#include "launcher/messages.h"
#include "launcher/selection.h"
#include "launcher/shelf_icons.h"
#include "launcher/spoken_names.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "scenery/clock.h"
#include "scenery/room.h"
#include "scenery/shelf.h"
#include "shelf/room_contract.h"

namespace {

constexpr long idleSeconds = 120;

struct LoopState {
    int lastIndex;
    int farewell;  // 1 = print the farewell text after leaving the graphics mode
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

// Nothing in the room changes between two events but at moments it knows in
// advance: the hands' next minute, the idle time-out, the end of a rest on a
// slot. The host sleeps until the earliest of them. A wall clock set by hand
// moves the hands at the next event or at the minute asked for, whichever
// comes first: never more than a minute late.
void wakeForNextChange() {
    double due = nextClockChange();
    // The time-out is counted in whole seconds of the monotonic clock.
    const double idleDue = static_cast<double>(loop.lastActivity + idleSeconds);
    if (idleDue < due) due = idleDue;
    const double rest = spokenNamesDeadline();
    if (rest > 0 && rest < due) due = rest;
    hostWakeBy(due);
}

void runMainPass() {
    wakeForNextChange();
    // One round trip to the host, then one sample of the pointer: x, y and
    // the buttons all belong to the same moment.
    pollHost();
    const int keyCame = discardWaitingKey();
    const int x = mouseX();
    const int y = mouseY();
    const int buttons = mouseButtons();
    spokenNamesPass(x, y, buttons > 0 || keyCame);
    if (x != loop.lastX || y != loop.lastY) {
        loop.lastX = x;
        loop.lastY = y;
        loop.lastActivity = monotonicSeconds();
    }
    const int row = shelfRowAt(x, y);
    int granted = 0;
    if (row >= 0 && buttons > 0) {
        const Selection choice = selectEntry(x, shelfRows[row].base, loop.lastIndex);
        loop.exitStatus = choice.status;
        if (choice.status >= 0) {
            granted = 1;
            loop.farewell = choice.farewell;
            loop.done = 1;
        }
    }
    updateClock();
    discardWaitingKey();
    // A choice granted in this pass stands, however long its password took.
    if (!granted && monotonicSeconds() - loop.lastActivity >= idleSeconds) {
        loop.exitStatus = idleStatus;
        loop.farewell = 0;
        loop.done = 1;
    }
    // The window closed or the program was told to stop: leave through the
    // normal shutdown, as nobody chose anything.
    if (quitRequested()) {
        loop.exitStatus = 0;
        loop.farewell = 0;
        loop.done = 1;
    }
}

void runRoom() {
    drawRoom();
    drawShelfIcons(loop.lastIndex);
    loop.farewell = 0;
    setPointerVisible(1);
    startSpokenNames(loop.lastIndex);
    // Idle time counts from the first pass, not from the clock's zero (the
    // machine's start): a pointer resting at (0, 0) is not an old movement.
    loop.lastActivity = monotonicSeconds();
    while (!loop.done) runMainPass();
    stopSpokenNames();
}

void runWelcome() {
    printText(welcomeText);
    const int key = readKey();
    loop.farewell = 1;
    if (key == 'y' || key == 'Y') {
        drawRoom();
        printText(waitPromptText);
        // The key that ends the wait stays for whoever runs next.
        do {
            updateClock();
            hostWakeBy(nextClockChange());
            pollHost();
        } while (!keyWaiting() && !quitRequested());
    }
    if (quitRequested()) loop.farewell = 0;
    loop.exitStatus = 0;
}

}  // namespace

int enterRoomScreen() {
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
    return 1;
}

int funroomMain() {
    loop = LoopState{-1, 0, 0, 0, 0, 0, 0};
    if (!enterRoomScreen()) return 0;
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
    if (loop.farewell == 1) printText(farewellText);
    return loop.exitStatus;
}
