#include "platform/dos.h"

#include <cmath>
#include <cstring>

#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/poll.h"

namespace {

// The keyboard buffer: key bytes in the order typed.
uint8_t keys[256];
unsigned keyHead = 0, keyCount = 0;
int quit = 0;

}  // namespace

void sinkKey(uint8_t keyByte) {
    if (keyCount == sizeof keys) return;  // a full buffer drops keys, as a PC's does
    keys[(keyHead + keyCount) % sizeof keys] = keyByte;
    ++keyCount;
}

void sinkQuit() { quit = 1; }

int quitRequested() { return quit; }

void resetDosState() {
    keyHead = keyCount = 0;
    quit = 0;
}

int keyWaiting() {
    pollHost();
    return keyCount > 0;
}

int readKey() {
    while (keyCount == 0) {
        if (quit) return 27;
        pollHost();
    }
    const int key = keys[keyHead];
    keyHead = (keyHead + 1) % sizeof keys;
    --keyCount;
    return key;
}

void timeOfDay(int* hour, int* minute) { hostTimeOfDay(hour, minute); }

long calendarSeconds() { return static_cast<long>(std::floor(hostMonotonicSeconds())); }

void ringBell() { hostBell(); }

void printText(const char* text) {
    if (graphicsActive()) {
        consoleWrite(text);
    } else {
        hostWriteStdout(text, std::strlen(text));
    }
}

void installCriticalErrorHandler() {}
