// How each of qfsetup's commands answers: its exit status, and the line on
// standard error that says why it refused or how it was used wrongly.
#pragma once
#include <string>

namespace qfsetup {

constexpr int done = 0, refused = 1, wrongUse = 2;

// Reports message; returns status.
int fail(const std::string& message, int status = refused);
// Reports message and points at the command's help (the whole program's
// for an empty command); returns wrongUse.
int usage(const std::string& command, const std::string& message);
// The slot (1 to 40) that text names, as shelf/file_names.h reads it.
bool toSlot(const std::string& text, int& slot);

}  // namespace qfsetup
