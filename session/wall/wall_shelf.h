// The programs a shelf asks the wall for, chosen as funhaven chooses them.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "shelf/shelf_folder.h"

struct ShelfWants {
    std::string folder;                // the shelf
    std::string refused;               // why nothing on it may run (a child could change it); empty: none
    std::vector<std::string> entries;  // each entry's program as the session plans it
    std::vector<std::string> helpers;  // what the parent allowed beside them
};

// The shelf funhaven --session [--shelf OPTION] runs from, for ENV. As in
// the session, a shelf or program this account could change brings nothing
// unless named by --shelf.
ShelfWants shelfWants(const std::optional<std::string>& option, const Environment& env);
