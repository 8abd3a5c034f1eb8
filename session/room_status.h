// What funhaven does when the room ends.
#pragma once
#include <string>

#include "shelf/room_contract.h"

// How the room's process ended, and whether it said goodbye on its
// standard output.
struct RoomEnd {
    bool started = true;     // false: the room could not be run at all
    bool signalled = false;  // ended by a signal; code holds its number
    int code = 0;
    bool farewell = false;
    int entries = 0;  // entries on the list the room was shown
};

enum class NextStep {
    runEntry,    // run the entry the status names, then the room again
    runTumbler,  // nobody moved the pointer: the clown, then the room
    endSession,  // the room said goodbye
    fault,       // the room did not end by a choice: start it again
};

// A status of 1-40 that names no entry of the list is no choice either:
// the room offers only the entries it has (a lost display, for one, can end
// a program with 1).

NextStep nextStep(const RoomEnd& end);

// How a fault looks in the log: "ended by signal 9", "ended with 0 and no
// goodbye", ...
std::string describeRoomEnd(const RoomEnd& end);

// The farewell the room prints when it lets a grown-up out.
bool saysFarewell(const std::string& roomOutput);
