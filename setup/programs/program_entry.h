// New shelf entries from what a parent names: a desktop entry, a program
// on PATH, or a command line.
#pragma once
#include <string>

#include "setup/core/shelf_edit.h"
#include "setup/icons/icon_theme.h"
#include "setup/programs/desktop_entry.h"

namespace qfsetup {

// What the parent is told about a new entry, apart, so a caller can drop
// one that an own --title or --icon makes moot.
struct EntryNotes {
    std::string title;  // the name was cut to fit
    std::string icon;   // the generic icon is used
};

// Title from Name, command from Exec, icon from Icon through the theme
// (the generic icon when none is found; notes->icon says so).
Result<NewEntry> entryFromDesktop(const DesktopProgram& program, const IconSearch& search, EntryNotes* notes = nullptr);
// A command line split as a desktop entry's Exec is (quotes, no shell).
Result<NewEntry> entryFromCommand(const std::string& commandLine, const IconSearch& search,
                                  EntryNotes* notes = nullptr);

}  // namespace qfsetup
