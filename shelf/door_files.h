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
