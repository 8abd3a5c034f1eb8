// How qfsetup reports what went wrong: one line on standard error,
// "qfsetup: what went wrong: why". The functions of the core return that
// text; the command line prints it with report.
#pragma once
#include <string>

namespace qfsetup {

void report(const std::string& message);
// "cannot WHAT: " and errno's text, for a system call that just failed.
std::string cannot(const std::string& what);

}  // namespace qfsetup
