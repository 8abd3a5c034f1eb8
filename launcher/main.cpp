#include <cstdio>
#include <cstring>

#include "launcher/funroom.h"

// The room itself takes no arguments; these two answer before any display
// is touched.
int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(
            "Usage: funroom\n"
            "Shows the child's room with the programs listed in QF_HAVEN.DAT in the\n"
            "current folder, and ends with a status naming the chosen entry (1-40),\n"
            "or 41 after two minutes without pointer movement. funhaven runs it.\n",
            stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("funroom %s\n", FUNHAVEN_VERSION);
        return 0;
    }
    return funroomMain();
}
