// open_window SHELF: the setup window on a shelf folder, as `qfsetup window`
// opens it, for the tests under Xvfb.
#include <cstdio>

#include "setup/window/setup_window.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: open_window SHELF\n");
        return 2;
    }
    return runSetupWindow(argv[1]);
}
