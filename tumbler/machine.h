// What the animation needs of the machine under it. Exactly one backend is
// linked into a program: the SDL window (sdl/) or the headless one the tests
// drive (headless/). Names follow the PC services they stand for.
#pragma once
#include <cstddef>
#include <cstdint>

// A block of memory of its own, or nullptr when there is none.
uint8_t* machineObtainBlock(size_t bytes);
void machineReleaseBlock(uint8_t* block);

// 320x200 with 256 colours, the default palette, the screen black.
// 1 when there is a display to show it on, 0 when there is none.
int machineGraphicsMode();
// Back to text; standard output is visible again.
void machineTextMode();

// The 64,000 bytes of display memory, one colour index a pixel.
uint8_t* machineDisplayMemory();
// The screen shows display memory only while interrupts are allowed, so a
// copy made between these two calls appears whole or not at all.
void machineHoldInterrupts();
void machineAllowInterrupts();

// Low 16 bits of a count that rises 1,193,182 / 65,536 times a second. A
// caller polling for the next rise may be put to sleep until it is due.
uint16_t machineTicks();

// 1 when a key is waiting; the key stays. A closed window or a request to
// stop counts as a waiting key.
int machineKeyWaiting();
// Takes one key byte without echo (0 for a key without a character).
uint8_t machineReadKey();

// Standard output, for the text-mode messages.
void machineWriteText(const char* text);
