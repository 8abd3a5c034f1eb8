// How qfsetup reports what went wrong: one line on standard error,
// "qfsetup: what went wrong: why". The core never prints: a change of the
// shelf returns its refusal (empty: done), a function that makes something
// returns false and sets its error argument; the text is the same
// "what: why" either way, and the command line prints it with report.
#pragma once
#include <string>

namespace qfsetup {

void report(const std::string& message);
// The same, and a line after it that says what to do (no program name).
void report(const std::string& message, const std::string& hint);
// WHAT (an untranslated format with one %s for thing, marked with N_),
// in the parent's language, ": " and errno's text, for a system call that
// just failed; errno is kept before anything else runs.
std::string cannot(const char* what, const std::string& thing = {});

}  // namespace qfsetup
