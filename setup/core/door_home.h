// The door home as qfsetup sets it: on or off for the whole shelf, and for
// each entry (the files of shelf/door_files.h).
#pragma once
#include <string>

#include "setup/core/result.h"
#include "setup/core/shelf.h"
#include "shelf/door_files.h"

namespace qfsetup {

bool shelfDoorOn(const std::string& folder);
Done setShelfDoorOn(const std::string& folder, bool on);

// For an entry of SHELF: whether it has the door (the whole shelf's switch
// aside), and setting it; refused when the entry has no program file to put
// the switch beside (the way out, a program that is not there).
bool entryDoorOn(const Shelf& shelf, const Entry& entry);
Done setEntryDoorOn(const Shelf& shelf, const Entry& entry, bool on);

// The door's corner for an entry: the parent's, else its program's own
// (shelf/door_files.h), else the top-right one; and setting the parent's.
DoorCorner entryDoorCornerOf(const Shelf& shelf, const Entry& entry);
Done setEntryDoorCorner(const Shelf& shelf, const Entry& entry, DoorCorner corner);

}  // namespace qfsetup
