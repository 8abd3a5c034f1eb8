// The files that turn the door home off. On by default; a parent turns it
// off for the whole shelf (DOOR.OFF in the shelf folder) or for one entry
// (a file beside the entry's program file, named as it with the extension
// NODOOR: APPS/PAINT/PAINT.RUN has APPS/PAINT/PAINT.NODOOR). The room never
// reads either, so the list stays as it is.
#pragma once
#include <string>

constexpr const char* doorOffShelfFile = "DOOR.OFF";

// The file that turns the door off for the entry whose program file is
// PROGRAM (a path).
std::string doorOffFileFor(const std::string& program);

// That file for an entry of the list on the shelf in SHELF, beside its
// program file as the room's path rule finds it (FOLDER and PROGRAM as the
// list has them); empty when there is no such program file.
std::string entryDoorOffFile(const std::string& shelf, const std::string& folder, const std::string& program);

// Whether the door is on for the whole shelf, and for one entry of it.
bool shelfDoorIsOn(const std::string& shelf);
bool entryDoorIsOn(const std::string& shelf, const std::string& folder, const std::string& program);

// The door's corner of the screen. A parent sets it for an entry in a file
// beside the entry's program file, named as it with the extension CORNER
// (APPS/PAINT/PAINT.CORNER), holding the corner's name; without one, a
// program known to draw its own controls in the top-right corner gets a
// corner where it draws none.
enum class DoorCorner { topLeft, topRight, bottomLeft, bottomRight };

const char* doorCornerName(DoorCorner corner);  // "top-left", ...
bool doorCornerNamed(const std::string& name, DoorCorner& corner);

std::string doorCornerFileFor(const std::string& program);
// That file for an entry of the list (as entryDoorOffFile).
std::string entryDoorCornerFile(const std::string& shelf, const std::string& folder, const std::string& program);

// The corner for a program by its file name (/usr/games/tuxpaint, tuxpaint),
// when it is one of the known ones.
bool knownProgramCorner(const std::string& command, DoorCorner& corner);

// The corner for an entry: the parent's, else its program's own (COMMAND
// is what the entry runs), else the top-right one.
DoorCorner entryDoorCorner(const std::string& shelf, const std::string& folder, const std::string& program,
                           const std::string& command);
