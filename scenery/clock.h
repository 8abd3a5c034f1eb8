// The wall clock's hands and pivot, redrawn when the minute changes.
#pragma once
#include <cstdint>

void resetClock();
void updateClock();
// Just past the wall clock's next minute, on the host's monotonic clock:
// when updateClock next has something to draw.
double nextClockChange();
void drawClockHands(int hour, int minute);

// A point on the screen, as the clock keeps its hand ends.
struct ClockPoint {
    int16_t x, y;
};

// The clock centre, where both hands start.
constexpr int clockCentreX = 273;
constexpr int clockCentreY = 41;

// The screen point at an offset from the clock centre given for the quarter
// from 12 to 3 o'clock (across to the right, up towards the top), turned
// clockwise by quarterTurns (0-3) quarter turns.
ClockPoint turnedFromCentre(int across, int up, int quarterTurns);

// Where the hands end for a time of day (hour 0-23, minute 0-59).
ClockPoint minuteHandEnd(int minute);
ClockPoint hourHandEnd(int hour, int minute);
