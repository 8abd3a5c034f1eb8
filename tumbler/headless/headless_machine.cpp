/*
 * Plays the machine for the tests from one shared state: the test scripts ticks, keys and
 * failures, the program then calls the machine functions, and the test reads back what was
 * counted. headlessReset must come first, because the zeroed state has no memory, no display and a
 * readsPerTick of 0, by which machineTicks would divide. Misuse by the program, such as releasing
 * a block twice, aborts the test run.
 */
#include "tumbler/headless/headless.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tumbler/machine.h"

namespace {

constexpr uint32_t ticksPerDay = 0x1800B0;
constexpr int displayBytes = 64000;
constexpr int maxKeys = 16;
// A pause or a run that never ends fails the test instead of hanging it.
constexpr long readingsBeforeGivingUp = 20000000;

struct ScheduledKey {
    int atTest;  // 1: at key test `when`; 0: at reading `when`
    long when;
    uint8_t key;
    int arrived;
    int taken;
};

struct Headless {
    int memoryThere;
    int displayThere;
    int videoMode;
    int blockHeld;
    int interruptsHeld;
    uint32_t tickStart;
    int readsPerTick;
    long readings;
    long keyTests;
    long framesShown;
    ScheduledKey keys[maxKeys];
    int keyCount;
    HeadlessFrameHook hook;
    void* hookContext;
    char output[256];
};

Headless state;
uint8_t display[displayBytes];
alignas(16) uint8_t block[65536];

// Arrival is latched, and the comparison is <= rather than ==, so a key scheduled for a moment
// already past still arrives at the next call of its kind.
void arrive(int atTest, long now) {
    for (int i = 0; i < state.keyCount; ++i) {
        ScheduledKey& k = state.keys[i];
        if (k.atTest == atTest && k.when <= now) k.arrived = 1;
    }
}

// Goes by the order of scheduling, not of arrival, when several keys wait.
int firstWaiting() {
    for (int i = 0; i < state.keyCount; ++i) {
        if (state.keys[i].arrived && !state.keys[i].taken) return i;
    }
    return -1;
}

void schedule(int atTest, long when, uint8_t key) {
    if (state.keyCount == maxKeys) std::abort();
    state.keys[state.keyCount++] = ScheduledKey{atTest, when, key, 0, 0};
}

}  // namespace

void headlessReset() {
    state = Headless{};
    state.memoryThere = 1;
    state.displayThere = 1;
    state.readsPerTick = 4;
    // A non-black filling, so black pixels seen later must have been put there by the program's
    // calls.
    std::memset(display, 0x55, sizeof display);
}

void headlessNoMemory() { state.memoryThere = 0; }
void headlessNoDisplay() { state.displayThere = 0; }

void headlessSetTicks(uint32_t start, int readsPerTick) {
    // Readings restart at 0, and keys scheduled by reading count from here.
    state.tickStart = start % ticksPerDay;
    state.readsPerTick = readsPerTick > 0 ? readsPerTick : 1;
    state.readings = 0;
}

void headlessKeyAtTest(long keyTest, uint8_t key) { schedule(1, keyTest, key); }
void headlessKeyAtReading(long reading, uint8_t key) { schedule(0, reading, key); }

void headlessOnFrame(HeadlessFrameHook hook, void* context) {
    state.hook = hook;
    state.hookContext = context;
}

long headlessFramesShown() { return state.framesShown; }
long headlessTickReadings() { return state.readings; }
long headlessKeyTests() { return state.keyTests; }

int headlessKeysWaiting() {
    int n = 0;
    for (int i = 0; i < state.keyCount; ++i) n += state.keys[i].arrived && !state.keys[i].taken;
    return n;
}

int headlessVideoMode() { return state.videoMode; }
int headlessBlockHeld() { return state.blockHeld; }
const char* headlessOutput() { return state.output; }

uint8_t* machineObtainBlock(size_t bytes) {
    // There is a single block, so a second request fails until the first is released.
    if (!state.memoryThere || bytes > sizeof block || state.blockHeld) return nullptr;
    // Garbage, as fresh memory would be: the program must clear it itself.
    std::memset(block, 0xEE, sizeof block);
    state.blockHeld = 1;
    return block;
}

void machineReleaseBlock(uint8_t* released) {
    if (released != block || !state.blockHeld) std::abort();
    state.blockHeld = 0;
}

int machineGraphicsMode() {
    if (!state.displayThere) return 0;
    std::memset(display, 0, sizeof display);
    state.videoMode = 13;
    return 1;
}

void machineTextMode() { state.videoMode = 3; }

uint8_t* machineDisplayMemory() { return display; }

void machineHoldInterrupts() { state.interruptsHeld = 1; }

void machineAllowInterrupts() {
    if (!state.interruptsHeld) std::abort();
    state.interruptsHeld = 0;
    // Counted before the hook runs, so the hook finds its own frame included.
    ++state.framesShown;
    if (state.hook != nullptr) state.hook(display, state.hookContext);
}

uint16_t machineTicks() {
    const long reading = state.readings++;
    arrive(0, reading);
    if (reading >= readingsBeforeGivingUp) {
        std::fputs("headless: the tick count was read 20,000,000 times; stuck?\n", stderr);
        std::abort();
    }
    // From 1000 with 4 readings a tick, readings 0 to 3 give 1000 and reading 4 gives 1001. From
    // 1,573,039 the next tick is midnight, and the result drops from 175 to 0.
    const uint32_t count = (state.tickStart + static_cast<uint32_t>(reading / state.readsPerTick)) % ticksPerDay;
    return static_cast<uint16_t>(count & 0xFFFF);
}

int machineKeyWaiting() {
    arrive(1, state.keyTests++);
    return firstWaiting() >= 0;
}

uint8_t machineReadKey() {
    // Does not count as a key test, so scripted test numbers follow machineKeyWaiting alone.
    const int i = firstWaiting();
    if (i < 0) std::abort();  // the program only reads after a key test said yes
    state.keys[i].taken = 1;
    return state.keys[i].key;
}

void machineWriteText(const char* text) {
    const size_t used = std::strlen(state.output);
    // Text beyond 255 characters in total is cut off, with the terminator kept.
    std::strncat(state.output, text, sizeof state.output - used - 1);
}
