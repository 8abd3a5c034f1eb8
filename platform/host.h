// The seam between the room's platform layer and the machine it runs on.
// Exactly one backend (an SDL2 window, or the headless one used by the tests)
// is linked into a program and supplies the host* functions; the backend
// reports input back through the sink* functions, which the portable
// mouse driver and keyboard queue implement.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/screen.h"

// Takes the whole display for the 640x480 picture. 1 when a screen somebody
// can see was had, 0 otherwise.
int hostOpenScreen();
// Gives the display back; text written afterwards goes to standard output.
void hostCloseScreen();
// Shows a frame of colour indices (0-15), with the pointer drawn over it
// when pointerShown is non-zero. The frame itself is never changed.
void hostPresent(const uint8_t* pixels, int pointerX, int pointerY, int pointerShown);
// Delivers pending input through the sinks. When nothing has happened,
// the first few pumps after an event or a wake-up return at once, so the
// pass that reads that input runs to its end; the pump after them sleeps
// until an event arrives (input, the window shown or resized, a stop
// signal) or the time given to hostWakeBy, whichever comes first, and
// without such a time until an event. A waiting room thus wakes only when
// something can change, and answers a click at once. The headless backend
// sleeps only when its scenario says so.
void hostPump();
// 1 when a pointing device is there.
int hostHasMouse();
// Puts the host's pointer at a screen position, so host and driver agree.
void hostWarpPointer(int x, int y);
// Seconds on a clock that never jumps; only differences mean anything.
double hostMonotonicSeconds();
// The local wall-clock time of day.
void hostTimeOfDay(int* hour, int* minute);
// Seconds until the wall clock's minute next changes: more than 0, at
// most 60. The wall clock may jump (set by hand, a resume), so this is
// good only until then.
double hostSecondsToNextMinute();
// A short beep; never blocks.
void hostBell();
// Plays a WAV file once, in place of any sound still playing; never blocks
// for long. Gives its length in seconds, or 0 for silence: no such regular
// file, not a WAV, or no audio device.
double hostPlaySound(const char* path);
// Ends the sound that plays, if any, and lets the audio device go.
void hostStopSound();
// A pump that waits for input returns by this time of hostMonotonicSeconds
// even when nothing comes. The room gives it before each pump: the earliest
// moment its picture or its state can change by itself. A time that has
// come is forgotten, so a wait that outlasts it sleeps until input. 0: no
// such time.
void hostWakeBy(double seconds);
// Standard output while no screen is open.
void hostWriteStdout(const char* text, size_t length);

// Input reported by the backend.
void sinkPointer(int x, int y);         // screen pixels, may lie outside the screen
void sinkButton(int button, int down);  // 0 left, 1 right, 2 middle
void sinkKey(uint8_t keyByte);          // an extended key as 0, then its scan code
void sinkQuit();                        // SIGINT, SIGTERM, SIGHUP, display lost
