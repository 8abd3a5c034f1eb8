// Which folder holds the shelf: the one funhaven reads.
#pragma once
#include <string>

namespace qfsetup {

// --shelf DIR, else $FUNHAVEN_SHELF, else $XDG_CONFIG_HOME/funhaven when it
// exists, else the first funhaven folder in $XDG_CONFIG_DIRS that exists,
// else $XDG_CONFIG_HOME/funhaven. given: the --shelf value or empty.
std::string shelfFolder(const std::string& given);
// The shared shelf: funhaven in the first folder of $XDG_CONFIG_DIRS.
std::string systemShelfFolder();

}  // namespace qfsetup
