/*
 * Writes failure lines to standard error and words errno, which another call in between may
 * overwrite.
 */
#include "setup/failure.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace qfsetup {

void report(const std::string& message) { std::cerr << "qfsetup: " << message << "\n"; }

std::string cannot(const std::string& what) { return "cannot " + what + ": " + std::strerror(errno); }

}  // namespace qfsetup
