// open_window SHELF [CHILDREN [ACCOUNT...]]: the setup window on a shelf
// folder, as `qfsetup window` opens it, for the tests under Xvfb; with
// CHILDREN, the folder of the children's shelves it chooses from, and the
// children's accounts beside those shelves (none of this machine's own).
#include <cstdio>

#include "setup/window/setup_window.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: open_window SHELF [CHILDREN [ACCOUNT...]]\n");
        return 2;
    }
    std::vector<editor::Account> accounts;
    for (int i = 3; i < argc; ++i) accounts.push_back({argv[i], 1000u + static_cast<unsigned>(i), "/bin/bash", {}});
    return runSetupWindow(argv[1],
                          argc >= 3 ? editor::childChoices(argv[2], accounts) : std::vector<editor::ChildShelf>{});
}
