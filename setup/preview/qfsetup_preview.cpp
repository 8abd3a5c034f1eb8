// qfsetup-preview: the room as the child will see it with the shelf in a
// folder, drawn by the room's own code through the headless backend, as
// 640x480 colour indices (0-15, row by row) on standard output. qfsetup and
// the setup window run it for each preview: the room's state is a whole
// program's, so it starts fresh each time, and the room's code stays out of
// the window's threaded process.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "launcher/funroom.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "scenery/clock.h"
#include "scenery/room.h"
#include "shelf/room_contract.h"

namespace {

const char usage[] =
    "Usage: qfsetup-preview [--clock HH:MM] [--empty-room] [--] FOLDER\n"
    "Writes the room with the shelf in FOLDER, as the child will see it, to\n"
    "standard output: 640x480 bytes, each a colour 0-15, row by row.\n"
    "  --clock HH:MM  the wall clock's time (default 10:10)\n"
    "  --empty-room   the room with an empty shelf, not the page that says it is empty\n";

// The exit statuses qfsetup tells apart (and words in the parent's language).
enum Status { drawn = 0, wrongUsage = 2, wrongClock = 3, cannotEnter = 4, cutShort = 5 };

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t put = write(fd, data, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        data += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string clock = "10:10", folder;
    bool emptyRoom = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            return drawn;
        } else if (arg == "--version") {
            std::printf("qfsetup-preview %s\n", FUNHAVEN_VERSION);
            return drawn;
        } else if (arg == "--clock" && i + 1 < argc) {
            clock = argv[++i];
        } else if (arg == "--empty-room") {
            emptyRoom = true;
        } else if (arg == "--" && i + 2 == argc) {
            folder = argv[++i];
        } else if (folder.empty() && !arg.empty() && arg[0] != '-') {
            folder = arg;
        } else {
            folder.clear();
            break;
        }
    }
    if (folder.empty()) {
        std::fputs(usage, stderr);
        return wrongUsage;
    }
    const std::string scenario = "clock " + clock + "\nat 0 close\n";
    int badLine = 0;
    if (clock.find('\n') != std::string::npos || !headlessLoadScenario(scenario.c_str(), &badLine)) {
        std::fprintf(stderr, "qfsetup-preview: cannot set the clock: %s is not HH:MM\n", clock.c_str());
        return wrongClock;
    }
    if (chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "qfsetup-preview: cannot enter %s: %s\n", folder.c_str(), std::strerror(errno));
        return cannotEnter;
    }
    if (emptyRoom) {
        setVideoMode(graphicsMode);
        resetClock();
        drawRoom();
    } else {
        funroomMain();
    }
    if (!writeAll(STDOUT_FILENO, headlessFinalFrame(), screenWidth * screenHeight)) {
        std::fprintf(stderr, "qfsetup-preview: cannot write the picture: %s\n", std::strerror(errno));
        return cutShort;
    }
    return drawn;
}
