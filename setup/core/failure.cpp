/*
 * Prints qfsetup's messages on standard error and words the failure of a system call from errno.
 */
#include "setup/core/failure.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "setup/core/i18n.h"

namespace qfsetup {

void report(const std::string& message) { std::cerr << "qfsetup: " << message << "\n"; }

void report(const std::string& message, const std::string& hint) {
    report(message);
    std::cerr << hint << "\n";
}

std::string cannot(const char* what, const std::string& thing) {
    const int why = errno;
    std::string text = _(what);
    // Put in by hand, so a % in a file name is plain text; a text without %s stays whole.
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, thing);
    // French puts a space before the colon.
    return printed(_("%s: %s"), text.c_str(), std::strerror(why));
}

}  // namespace qfsetup
