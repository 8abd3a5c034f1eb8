// The wall clock's hands and pivot, redrawn when the minute changes.
#pragma once

void resetClock();
void updateClock();
void drawClockHands(int hour, int minute);
