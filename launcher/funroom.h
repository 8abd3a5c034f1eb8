// The room program from its entry to its exit status.
#pragma once

// Runs the room in the current directory; returns the exit status:
// 1-40 the chosen entry, 41 idle, 0 start-up failure or no list.
int funroomMain();

// The 640x480 mode and a freshly reset mouse driver. 0 when either is
// missing: the screen is back in text mode and the reason printed.
int enterRoomScreen();
