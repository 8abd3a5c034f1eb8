// What would go wrong when the room and funhaven use this shelf.
#pragma once
#include <string>
#include <vector>

#include "setup/core/shelf.h"

namespace qfsetup {

// Every problem of the shelf in folder, in plain words, in line order.
std::vector<Problem> checkShelf(const std::string& folder);
// The same for a shelf read into memory (problems of its saved form).
std::vector<Problem> checkShelf(const Shelf& shelf);

}  // namespace qfsetup
