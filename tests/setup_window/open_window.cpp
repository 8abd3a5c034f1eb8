// open_window SHELF [CHILDREN]: the setup window on a shelf folder, as
// `qfsetup window` opens it, for the tests under Xvfb; with CHILDREN, the
// folder of the children's shelves it chooses from.
#include <cstdio>

#include "setup/window/setup_window.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: open_window SHELF [CHILDREN]\n");
        return 2;
    }
    return runSetupWindow(argv[1], argc == 3 ? editor::childShelves(argv[2]) : std::vector<editor::ChildShelf>{});
}
