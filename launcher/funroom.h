// The room program from its entry to its exit status.
#pragma once

// Runs the room in the current directory; returns the exit status:
// 1-40 the chosen entry, 41 idle, 0 start-up failure or no list.
int funroomMain();

// 1 = print the farewell text after leaving the graphics mode.
extern int farewellFlag;
