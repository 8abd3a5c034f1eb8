// A child's session runs nothing from a shelf that the session's own user
// can change: with any program that saves a file, a child could make an
// icon start anything.
#pragma once
#include <string>

// Why the user of this process can change the shelf in folder: a file or
// folder of it, or a folder above it up to "/", that the user may write or
// owns (and so may make writable). Empty when the user can change none.
// Root changes everything, so root is never told no. A file (an entry's
// program) is checked the same way: itself and every folder above it.
std::string shelfChangeable(const std::string& folder);
