/*
 * Chooses what to run from the first argument alone and hands the result of the page or the room
 * back as the exit status.
 */
#include <cstdio>
#include <cstring>

#include "launcher/funroom.h"
#include "launcher/grownups_page.h"
#include "platform/failure.h"

// The room itself takes no arguments; --help and --version answer before
// any display is touched, --grown-ups shows the page for the grown-ups.
int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(
            "Usage: funroom\n"
            "       funroom --grown-ups LOGIN REASON\n"
            "Shows the child's room with the programs listed in QF_HAVEN.DAT in the\n"
            "current folder, and ends with a status naming the chosen entry (1-40),\n"
            "or 41 after two minutes without pointer movement. funhaven runs it.\n"
            "With --grown-ups: a page for the grown-up who sets up the child's account\n"
            "LOGIN, saying why its shelf shows nothing (REASON) and how to fill it; it\n"
            "ends only when its log-out button is held down for two seconds.\n",
            stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("funroom %s\n", FUNHAVEN_VERSION);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--grown-ups") == 0) {
        // The program name and the option count too, so two values make argc 4; a REASON of
        // several words must come as one quoted argument.
        if (argc != 4) {
            reportProblem("--grown-ups needs LOGIN and REASON");
            return 2;
        }
        return grownupsPageMain(argv[2], argv[3]);
    }
    // Reached with no arguments and also with an unknown first one, which is ignored without a
    // message.
    return funroomMain();
}
