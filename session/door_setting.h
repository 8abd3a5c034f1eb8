// Whether a program from the shelf gets the door home (see shelf/door_files.h).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "shelf/shelf_list.h"

// Whether the entry at INDEX of LIST on the shelf in SHELF gets the door.
bool doorWanted(const std::string& shelf, const std::optional<std::vector<ShelfEntry>>& list, int index);

// The name of the door's corner for that entry, which runs COMMAND.
std::string doorCornerOf(const std::string& shelf, const std::optional<std::vector<ShelfEntry>>& list, int index,
                         const std::string& command);
