// The headless machine: display memory in RAM, a scripted tick count and
// scripted keys, so tests can run the animation without a display and
// without waiting. Every call of machineTicks() is one reading; the count
// moves on by one every readsPerTick readings.
#pragma once
#include <cstdint>

// Everything back to the start: memory and display there, the count at 0
// moving on every 4 readings, no keys, no frame hook.
void headlessReset();
void headlessNoMemory();
void headlessNoDisplay();
// The day's count of ticks at the first reading, and how many readings make
// one tick. The count restarts at 0 at midnight (1,573,040 ticks a day).
void headlessSetTicks(uint32_t start, int readsPerTick);
// A key arrives just before the given key test (0 = the first) or the given
// reading of the ticks (0 = the first). Up to 16 keys.
void headlessKeyAtTest(long keyTest, uint8_t key);
void headlessKeyAtReading(long reading, uint8_t key);

// Called at each copy to the screen with the display memory as it then is.
using HeadlessFrameHook = void (*)(const uint8_t* display, void* context);
void headlessOnFrame(HeadlessFrameHook hook, void* context);

long headlessFramesShown();
long headlessTickReadings();
long headlessKeyTests();
// Keys that arrived and were not taken.
int headlessKeysWaiting();
// 0 before the program switched modes, 13 in graphics, 3 back in text.
int headlessVideoMode();
// 1 while the block from machineObtainBlock is held.
int headlessBlockHeld();
const char* headlessOutput();
