// Spoken names: when the pointer rests on a filled slot, the room plays the
// sound file beside that entry's icon once. The hover rule is a state
// machine fed once per pass of the main loop; it never draws and never
// touches the idle time.
#pragma once

constexpr double hoverRestSeconds = 0.5;
constexpr int hoverNothing = -1;  // a pass result: nothing to do
constexpr int hoverStop = -2;     // a pass result: stop the sound that plays

struct HoverState {
    int slot;           // slot under the pointer, -1 off the shelf
    double since;       // when the pointer came onto that slot
    int filled;         // an entry stands in that slot
    int spoken;         // the slot had its turn: silent until the pointer leaves it
    double soundUntil;  // end of the sound that plays; 0 when none plays
    int soundSlot;      // whose sound that is
};

void resetHover(HoverState* state);
// One pass. slot: the slot under the pointer (0-39) or -1; filled: 1 when
// an entry stands there; interrupted: a button was down or a key came in
// this pass. Gives the slot whose sound to start, hoverStop or hoverNothing.
int hoverPass(HoverState* state, int slot, int filled, int interrupted, double now);
// Tells the rule how long the started sound lasts (0: it could not play).
void hoverSoundStarted(HoverState* state, double now, double seconds);
// The next time at which a pass has something to do, or 0 when none.
double hoverNextDeadline(const HoverState* state);

// Each entry's sound file is soundFileOf its icon file (shelf/file_names.h).

// The room's side: decides once at start whether names are spoken (not
// when SOUND.OFF is in the shelf folder or FUNHAVEN_QUIET=1), then plays
// and stops sounds through the host as the rule says.
void startSpokenNames(int lastIndex);
void spokenNamesPass(int x, int y, int interrupted);
// When the next pass has something to do for the names (monotonic
// seconds), 0 for never.
double spokenNamesDeadline();
void stopSpokenNames();
