// Whether a program from the shelf gets the door home. On by default; a
// parent turns it off for the whole shelf (a file DOOR.OFF in the shelf
// folder) or for one entry (a file beside the entry's program file, named
// as it with the extension NODOOR: APPS/PAINT/PAINT.RUN has
// APPS/PAINT/PAINT.NODOOR). The room never reads either, so the list
// stays as it is.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "session/shelf_list.h"

constexpr const char* doorOffShelfFile = "DOOR.OFF";

// The marker file that turns the door off for the entry whose program file
// is PROGRAM (a path).
inline std::string doorOffFileFor(const std::string& program) {
    const size_t slash = program.rfind('/');
    const size_t dot = program.rfind('.');
    const size_t stemEnd =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : program.size();
    return program.substr(0, stemEnd) + ".NODOOR";
}

// Whether the entry at INDEX of LIST on the shelf in SHELF gets the door.
bool doorWanted(const std::string& shelf, const std::optional<std::vector<ShelfEntry>>& list, int index);
