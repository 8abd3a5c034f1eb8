#include "platform/dos.h"

#include <cmath>
#include <cstring>

#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/keys.h"
#include "platform/poll.h"

namespace {

// The keyboard buffer: key bytes in the order typed. A byte taken out is
// cleared at once, so nothing typed (a password) stays behind in it.
uint8_t keys[keyRingSize];
unsigned keyHead = 0, keyCount = 0;
int quit = 0;

void wipeRing() {
    volatile uint8_t* p = keys;
    for (unsigned i = 0; i < keyRingSize; ++i) p[i] = 0;
}

}  // namespace

void sinkKey(uint8_t keyByte) {
    if (keyCount == keyRingSize) return;  // a full buffer drops keys, as a PC's does
    keys[(keyHead + keyCount) % keyRingSize] = keyByte;
    ++keyCount;
}

void sinkQuit() { quit = 1; }

int quitRequested() { return quit; }

void resetDosState() {
    wipeRing();
    keyHead = keyCount = 0;
    quit = 0;
}

int keyWaiting() { return keyCount > 0; }

int readKey() {
    while (keyCount == 0) {
        if (quit) return keyEscape;
        pollHost();
    }
    volatile uint8_t* slot = &keys[keyHead];
    const int key = *slot;
    *slot = 0;
    keyHead = (keyHead + 1) % keyRingSize;
    --keyCount;
    return key;
}

const uint8_t* keyRing() { return keys; }

void timeOfDay(int* hour, int* minute) { hostTimeOfDay(hour, minute); }

long monotonicSeconds() { return static_cast<long>(std::floor(hostMonotonicSeconds())); }

void ringBell() { hostBell(); }

void printText(const char* text) {
    if (graphicsActive()) {
        consoleWrite(text);
    } else {
        hostWriteStdout(text, std::strlen(text));
    }
}

void installCriticalErrorHandler() {}
