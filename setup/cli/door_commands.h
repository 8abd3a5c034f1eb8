// qfsetup door [on|off] [N]: the door home over the programs of the shelf.
#pragma once
#include <string>
#include <vector>

namespace qfsetup {

extern const char* const doorHelp;

// Exit status as the other commands: 0 done, 1 refused, 2 wrong use.
int doorCommand(const std::string& folder, const std::vector<std::string>& args);

}  // namespace qfsetup
