#include <cstdio>
#include <cstring>

#include "tumbler/startup.h"

// Any other arguments are ignored; these two answer before any display is
// touched.
int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(
            "Usage: tumbler\n"
            "A clown cartwheels across the screen until a key is pressed, a mouse\n"
            "button clicked or the screen touched.\n",
            stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("tumbler %s\n", FUNHAVEN_VERSION);
        return 0;
    }
    return tumblerMain();
}
