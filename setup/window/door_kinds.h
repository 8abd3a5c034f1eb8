// Placeholder until the shared classification lands in setup/: the kinds of
// program that open a door out of the child's room.
// TODO(issue 20): replace with setup/'s own function once it is on main.
#pragma once
#include <algorithm>
#include <string>

#include "setup/desktop_entry.h"

namespace qfsetup {

inline bool opensDoors(const DesktopProgram& p) {
    static const char* const kinds[] = {"TerminalEmulator", "WebBrowser", "FileManager", "Settings", "System"};
    for (const std::string& c : p.categories)
        if (std::any_of(std::begin(kinds), std::end(kinds), [&c](const char* k) { return c == k; })) return true;
    static const char* const shells[] = {"sh", "bash", "dash", "zsh", "ksh", "csh", "tcsh", "fish"};
    if (p.argv.empty()) return false;
    const std::string name = p.argv[0].substr(p.argv[0].rfind('/') + 1);
    return std::any_of(std::begin(shells), std::end(shells), [&name](const char* s) { return name == s; });
}

}  // namespace qfsetup
