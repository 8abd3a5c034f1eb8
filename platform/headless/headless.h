// The headless backend: a screen in memory, and pointer, buttons, keys and
// both clocks taken from a scenario script, so whole runs of the room are
// testable without a display and without sleeping.
//
// Scenario lines (blank lines and lines starting with # are skipped):
//   display none          no screen can be had
//   mouse none            no mouse driver
//   clock HH:MM[:SS]      wall clock at virtual time 0 (default 10:10:00)
//   sleep                 a pump with nothing pending sleeps as a window's
//                         does: to the next event, the time the room gave
//                         hostWakeBy, or the limit (default: virtual time
//                         moves in steps of 10 ms)
//   limit SECONDS         ask the room to close at this virtual time (default 3600)
//   uptime SECONDS        the monotonic clock at virtual time 0 (default 0), as
//                         seconds since the machine started
//   at T move X Y         pointer to (X, Y) at virtual time T seconds
//   at T press|release left|right|middle
//   at T click X Y        move, press and release in one batch of input
//   at T key K            one key byte as a decimal or 0x number (Enter is
//                         "key 13"; an extended key is "key 0", "key 72")
//   at T type TEXT        one key byte per character of TEXT
//   at T close            the window is closed
//   at T clock HH:MM[:SS] the wall clock is set to this time (the room is
//                         not told)
// Events of one time T arrive together, in script order, in one pump: one
// batch of input, as a window system hands over what came in at once.
// Events of different times always arrive in different pumps.
// Virtual time moves on only while the room polls with nothing pending, in
// steps of 10 ms (or in sleeps, see above), so a two-minute wait costs a few
// milliseconds.
#pragma once
#include <cstddef>
#include <cstdint>

// Forgets everything: no events, time 0, display and mouse present.
void headlessReset();
// Adds a scenario. 1 when every line was understood; otherwise 0 and the
// 1-based number of the first bad line in *badLine.
int headlessLoadScenario(const char* text, int* badLine);

double headlessNow();
// The frame as it was when the screen was closed (or as it is, while open).
const uint8_t* headlessFinalFrame();
// What the room wrote to standard output while no screen was open.
const char* headlessStdout();
// How often a frame was presented, and how often the bell rang.
int headlessPresentCount();
int headlessBellCount();
// 1 when any frame was presented with the pointer drawn on it.
int headlessPointerEverShown();
// How often a pump slept (with "sleep"): each is a wake-up of a real host.
int headlessSleepCount();
// Where the first of those sleeps ended (virtual time); *count of them.
const double* headlessSleepEnds(int* count);
// The time the room last gave hostWakeBy (monotonic seconds), 0 for none.
double headlessLastWakeBy();
// Writes a frame of colour indices as a screen-sized RGB PNG. 1 on success.
int headlessWritePng(const char* path, const uint8_t* frame);
