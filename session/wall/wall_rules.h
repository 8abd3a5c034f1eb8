// What the kernel lets a child's session run: a list of programs, made once
// at the session's start, outside which nothing starts (see wall.h).
#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "shelf/shelf_folder.h"

// The parts of the machine the list is made from; tests point them at
// fixtures.
struct WallSystem {
    std::vector<std::string> helperFolders;         // every executable beneath them, less the doors
    std::vector<std::string> applicationFolders;    // installed desktop entries: which programs are doors
    std::string dpkgInfo = "/var/lib/dpkg/info";    // PACKAGE.list: each package's files
    std::string dpkgQuery = "/usr/bin/dpkg-query";  // asked what the entries' packages depend on
    std::string pathVariable;                       // where named programs and interpreters are found
    std::vector<std::string> standIns;              // names the session's own stand-ins answer to (first on its PATH)
    // Whether a tool or a helper found on PATH may be allowed (not one the
    // session's account could change); unset: every one.
    std::function<bool(const std::string&)> mayAllow;
};

// /usr/lib/<multiarch> and /usr/libexec; the applications folders of
// XDG_DATA_DIRS and Debian's own; PATH; when guarded (the child's session,
// no --shelf), no tool or helper the account can change.
WallSystem hostWallSystem(const Environment& env, bool guarded);

struct WallWants {
    std::vector<std::string> own;      // the session's own programs (paths)
    std::vector<std::string> tools;    // what its scripts run (names or paths)
    std::vector<std::string> entries;  // each entry's program as the session plans it (absolute)
    std::vector<std::string> helpers;  // programs the parent allowed beside an entry (names or paths)
};

struct WallList {
    std::set<std::string> allowed;  // files, links resolved
    std::set<std::string> doors;    // programs kept out although a rule would let them in
};

// own, entries and helpers with the interpreters of their scripts; the
// executables of the Debian packages that own the entries' programs and of
// the installed packages those directly depend on (Depends, Pre-Depends;
// never Recommends); the commands an entry's shell script names; the
// executables beneath the helper folders. A door (a terminal, a browser, a
// file manager, a settings or system tool, a help centre: what an installed
// desktop entry says it is) only when wanted by name.
WallList makeWallList(const WallWants& wants, const WallSystem& system);

// What the session's scripts and stand-ins run, by name.
std::vector<std::string> sessionTools();

// The interpreters of a script, followed to the end (#!/usr/bin/env NAME
// counts NAME too): empty for a program that is no script.
std::vector<std::string> interpreters(const std::string& program, const std::string& pathVariable);

// The commands a shell script names (a word scan: the first word of each
// line and of each part after ; | & ( `, past exec, env and their like):
// empty for a program that is no shell script.
std::vector<std::string> scriptCommands(const std::string& program, const std::string& pathVariable);

// What each of those runs in the session, by its real path: a stand-in's
// name runs the stand-in, which the session allows as its own, so it is
// left out, as is a name on no folder of PATH.
struct ScriptCommand {
    std::string name;
    std::string program;
};
std::vector<ScriptCommand> scriptPrograms(const std::string& program, const WallSystem& system);

// Whether a desktop entry with these Categories and MimeType opens a door.
bool doorEntry(const std::vector<std::string>& categories, const std::vector<std::string>& mimeTypes);
