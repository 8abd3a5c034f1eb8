// The command line of qfsetup.
#pragma once

namespace qfsetup {

// Exit status: 0 done, 1 refused or problems found, 2 wrong use.
int commandLineMain(int argc, char** argv);

}  // namespace qfsetup
