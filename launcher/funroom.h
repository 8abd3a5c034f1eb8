// The room program from its entry to its exit status.
#pragma once

// Runs the room in the current directory; returns the exit status:
// 1-40 the chosen entry, 41 idle, 0 start-up failure or no list.
int funroomMain();
