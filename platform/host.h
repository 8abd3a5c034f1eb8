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
// signal) or the next whole second of the monotonic or the wall clock,
// whichever comes first. A loop that pumps and reads the clocks thus wakes
// at most twice a second while nobody touches anything, sees a new second
// (the idle time, the hands' minute) within milliseconds, and answers a
// click at once. The headless backend never sleeps.
void hostPump();
// 1 when a pointing device is there.
int hostHasMouse();
// Puts the host's pointer at a screen position, so host and driver agree.
void hostWarpPointer(int x, int y);
// Seconds on a clock that never jumps; only differences mean anything.
double hostMonotonicSeconds();
// The local wall-clock time of day.
void hostTimeOfDay(int* hour, int* minute);
// A short beep; never blocks.
void hostBell();
// Plays a WAV file once, in place of any sound still playing; never blocks
// for long. Gives its length in seconds, or 0 for silence: no such regular
// file, not a WAV, or no audio device.
double hostPlaySound(const char* path);
// Ends the sound that plays, if any, and lets the audio device go.
void hostStopSound();
// A pump that waits for input returns by this time of hostMonotonicSeconds
// even when nothing comes: the pointer's rest on a slot ends then. 0: no
// such time.
void hostWakeBy(double seconds);
// Standard output while no screen is open.
void hostWriteStdout(const char* text, size_t length);

// Input reported by the backend.
void sinkPointer(int x, int y);         // screen pixels, may lie outside the screen
void sinkButton(int button, int down);  // 0 left, 1 right, 2 middle
void sinkKey(uint8_t keyByte);          // an extended key as 0, then its scan code
void sinkQuit();                        // SIGINT, SIGTERM, SIGHUP, display lost
