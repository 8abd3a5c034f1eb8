// funhaven-wall: runs a command behind the wall, where only the session's
// own programs, the programs of the shelf and what they need can start.
// funhaven-session runs itself under it.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "session/session_log.h"
#include "session/wall/clean_start.h"
#include "session/wall/wall.h"
#include "session/wall/wall_rules.h"
#include "session/wall/wall_shelf.h"

namespace {

const char* const usage =
    "Usage: funhaven-wall [--shelf DIR] [--tool PROGRAM]... -- COMMAND [ARG]...\n"
    "       funhaven-wall [--shelf DIR] [--tool PROGRAM]... --list\n"
    "Runs COMMAND where only these can be started: the session's own programs\n"
    "and tools, each program of the shelf (the one funhaven --session would\n"
    "run from) with its script's interpreters, the programs of the Debian\n"
    "package it comes from and those on PATH of the packages that one depends\n"
    "on, the commands a shell script names, the helpers the parent allowed\n"
    "beside it, and the system's helpers under /usr/lib/<multiarch> and\n"
    "/usr/libexec, less every terminal, browser, file manager, settings tool\n"
    "and help centre.\n"
    "\n"
    "  --shelf DIR      the shelf folder, as funhaven's --shelf\n"
    "  --tool PROGRAM   allow PROGRAM too (a name on PATH or a path)\n"
    "  --list           print what would be allowed, and the doors kept out\n"
    "  --clean-start    in a child's session on the child's own shelf: first end\n"
    "                   every process of the account the session did not start\n";

// The session's programs beside funhaven-session (and all in its libexec folder).
const char* const sessionPrograms[] = {"funhaven", "funhaven-session", "funhaven-wayland-session",
                                       "funroom",  "tumbler",          "funhaven-door"};

// The folder of the running program's own file, taken from the kernel's link rather than from
// argv[0], which the caller chooses. readlink adds no terminating zero, hence the explicit length.
// The result is "." when the link cannot be read.
std::string ownFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    const std::string self(path, static_cast<size_t>(length));
    return self.substr(0, self.rfind('/'));
}

void problem(const std::string& what) { std::fprintf(stderr, "funhaven-wall: %s\n", what.c_str()); }

}  // namespace

// Reads the options, works out the list of programs and then, unless --list is given, turns into
// COMMAND by execv in this same process, so that a wall raised just before holds for it. Ends with
// 2 for bad arguments and with 127 when COMMAND cannot be run.
int main(int argc, char** argv) {
    std::optional<std::string> shelfOption;
    std::vector<std::string> tools = sessionTools();
    bool listOnly = false, cleanStart = false;
    // argc means no command yet. In "--shelf /s -- room -x" command becomes 4, the index of room;
    // whatever follows -- belongs to COMMAND and is not read as an option here.
    int command = argc;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            command = i + 1;
            break;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg == "--list") {
            listOnly = true;
        } else if (arg == "--clean-start") {
            cleanStart = true;
        } else if ((arg == "--shelf" || arg == "--tool") && i + 1 < argc && argv[i + 1][0] != '\0') {
            (arg == "--shelf" ? shelfOption = argv[++i] : tools.emplace_back(argv[++i]));
        } else {
            problem("bad arguments: '" + arg + "'");
            std::fputs(usage, stderr);
            return 2;
        }
    }
    if (!listOnly && command >= argc) {
        problem("bad arguments: no command");
        std::fputs(usage, stderr);
        return 2;
    }

    const Environment env = currentEnvironment();
    const ShelfWants shelf = shelfWants(shelfOption, env);
    WallWants wants;
    const std::string libexec = ownFolder();
    // Two folders up and into bin: from /usr/libexec/funhaven this reaches /usr/bin/funroom.
    // makeWallList resolves the dots and drops a name that is not there.
    for (const char* program : sessionPrograms) wants.own.push_back(libexec + "/../../bin/" + program);
    // And every helper of the session's own folder.
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop and not an
    // exception.
    for (const auto& file : std::filesystem::directory_iterator(libexec, error))
        if (file.is_regular_file(error)) wants.own.push_back(file.path().string());
    wants.tools = tools;
    wants.entries = shelf.entries;
    wants.helpers = shelf.helpers;
    // Without --shelf the list is guarded: a tool or helper that shelfChangeable says the user can
    // change is left out. A shelf named on the command line turns that check off.
    const WallList list = makeWallList(wants, hostWallSystem(env, !shelfOption));

    // --list ends here, before the log, the clean start and the wall, so that asking what would be
    // allowed ends no process.
    if (listOnly) {
        for (const std::string& program : list.allowed) std::printf("allowed %s\n", program.c_str());
        for (const std::string& program : list.doors) std::printf("door %s\n", program.c_str());
        return 0;
    }
    const SessionLog log(logFilePath(env));
    // A child's session on its own shelf starts clean: nothing a login
    // script started stays behind the room.
    if (cleanStart && !shelfOption && shelf.folder == childShelfFolder(env, ownLogin()))
        endStrangers([&](const std::string& which) {
            log.write("funhaven-wall: ended " + which + ", which the session did not start");
        });
    // A failure here is logged and the command still runs: a kernel without Landlock costs the
    // wall, not the session.
    if (landlockVersion() == 0) {
        log.write(
            "funhaven-wall: this kernel has no Landlock: the session runs without its wall, so a program "
            "that starts another can start any program installed");
    } else if (const std::string why = raiseWall(list.allowed); !why.empty()) {
        log.write("funhaven-wall: the wall could not be put up (" + why +
                  "): the session runs without it, so a program that starts another can start any program "
                  "installed");
    } else if (!shelf.refused.empty()) {
        log.write("funhaven-wall: the wall is up; the shelf " + shelf.folder + " brings nothing (" + shelf.refused +
                  ")");
    }
    // execv searches no PATH, so COMMAND must be a path. argv ends with a null pointer, so its
    // tail from command on is a ready argument list. Behind the wall the command's own file must
    // be among those allowed, or this call fails and the message below is printed.
    execv(argv[command], argv + command);
    problem(std::string("cannot run ") + argv[command] + ": " + std::strerror(errno));
    return 127;
}
