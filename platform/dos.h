// The operating-system services the room calls: keyboard, clocks, bell,
// standard output and the disk-error hook.
#pragma once
#include <cstdint>

// 1 when a key is waiting; the key is not taken. Looks at the keyboard
// buffer as the last pollHost left it.
int keyWaiting();
// Takes one key byte without echo, polling the host until there is one; an
// extended key gives 0, then its scan code. Gives 27 (Esc) once the room
// has been asked to close.
int readKey();
void timeOfDay(int* hour, int* minute);
// Whole seconds on a clock that never jumps (not the calendar); for
// measuring idle time.
long monotonicSeconds();
void ringBell();
// Formatted standard output: on the graphics screen while it is active.
void printText(const char* text);
// On Linux a disk error already comes back as a failed call, so there is
// nothing to install; kept so the loader reads as it should.
void installCriticalErrorHandler();
// 1 once the window was closed or the program was told to stop.
int quitRequested();
// Puts the keyboard and quit state back to their start (for the tests).
void resetDosState();

// The keyboard buffer's storage, for checking that nothing read stays in it.
constexpr unsigned keyRingSize = 256;
const uint8_t* keyRing();
