// qfsetup allow N [PROGRAM...]: the programs an entry's own program may
// start in the child's session, beside what the session's wall allows by
// itself (for the rare program that starts another). And what check says
// about the wall.
#pragma once
#include <string>
#include <vector>

namespace qfsetup {

extern const char* const allowHelp;

// Exit status as the other commands: 0 done, 1 refused, 2 wrong use.
int allowCommand(const std::string& folder, const std::vector<std::string>& args);

// check's lines about the wall for the shelf in FOLDER: where the kernel has
// none, and every entry whose program starts one the wall would refuse.
// Sets refusals to the number of entries named.
std::vector<std::string> wallCheck(const std::string& folder, int& refusals);

}  // namespace qfsetup
