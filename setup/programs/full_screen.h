// Children's programs found in Debian that have a switch of their own to
// fill the screen: qfsetup add writes it into the entry, since a window of
// a fixed size cannot be maximised by the window manager.
#pragma once
#include <string>
#include <vector>

namespace qfsetup {

struct FullScreenSwitch {
    const char* program;                 // the program's file name, as in its desktop entry's Exec
    std::vector<const char*> add;        // the switches that make it fill the screen
    std::vector<const char*> sizeWords;  // what already says how big it is to be
};

const std::vector<FullScreenSwitch>& fullScreenSwitches();

// ARGV with its program's switches added, unless ARGV already says how big
// it is to be (or the program is not in the table).
std::vector<std::string> withFullScreen(const std::vector<std::string>& argv);

}  // namespace qfsetup
