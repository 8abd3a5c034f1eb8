// Programs that open a door out of the child's room: a terminal, a web
// browser, a file manager, a settings or system tool, a shell, or a program
// that opens any file or address. Every part of qfsetup asks here.
#pragma once
#include <string>
#include <vector>

#include "setup/programs/desktop_entry.h"

namespace qfsetup {

enum class DoorKind { none, terminal, browser, fileManager, settings, system, shell, opener, helpCentre };

// From a desktop entry's Categories (empty for a bare command) and the
// command line it runs. A command behind env, nice, nohup or setsid counts
// as that command.
DoorKind doorKind(const std::vector<std::string>& categories, const std::vector<std::string>& argv);
DoorKind doorKind(const DesktopProgram& program);
// A command line without a desktop entry: the Categories of the installed
// desktop entries that run the same program count too.
DoorKind commandDoorKind(const std::vector<std::string>& argv);
// The same, with the desktop entries read once by the caller.
DoorKind commandDoorKind(const std::vector<std::string>& argv, const std::vector<DesktopProgram>& installed);

// "a terminal", "a web browser", ... for messages; empty for none.
std::string doorWords(DoorKind kind);
// Why it is a door, in one clause: "a terminal: it runs any program".
std::string doorReason(DoorKind kind);

}  // namespace qfsetup
