// Whole files as bytes, for the small files of a shelf.
#pragma once
#include <string>

namespace qfsetup {

// false when the file cannot be read or is not a regular file (errno says why).
bool readWholeFile(const std::string& path, std::string& bytes);

}  // namespace qfsetup
