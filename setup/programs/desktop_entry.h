// Installed programs, from the desktop entries under $XDG_DATA_HOME and
// $XDG_DATA_DIRS (read afresh on every call).
#pragma once
#include <string>
#include <vector>

#include "setup/core/result.h"

namespace qfsetup {

struct DesktopProgram {
    std::string id;                       // desktop id: "tuxpaint", "org.gnome.Calculator"
    std::string path;                     // the file it was read from
    std::string name;                     // Name in the parent's language
    std::string comment;                  // Comment in the parent's language, may be empty
    std::string genericName;              // GenericName in the parent's language, may be empty
    std::vector<std::string> keywords;    // Keywords in the parent's language
    std::string iconName;                 // Icon: a theme name or an absolute path, may be empty
    std::vector<std::string> argv;        // Exec with its quoting undone and field codes removed
    std::vector<std::string> categories;  // Categories, in order
    std::vector<std::string> mimeTypes;   // MimeType: what it claims to open
    bool terminal = false;
    bool noDisplay = false;
};

// Reads one desktop entry file; id is its desktop id (empty: from the file
// name). Refuses what cannot go on a shelf: not an
// application, Hidden, no Exec, a TryExec or Exec program not installed,
// a broken file.
Result<DesktopProgram> readDesktopEntry(const std::string& path, const std::string& id);
// APP as a desktop id or a path to a .desktop file. *noSuchEntry, when
// given, says whether it failed only because no entry has that id (a caller
// may then try APP as a command), whatever language the refusal is in.
Result<DesktopProgram> findDesktopEntry(const std::string& app, bool* noSuchEntry = nullptr);
// Every desktop entry that reads as a program, hidden from menus or not, by id.
std::vector<DesktopProgram> allDesktopPrograms();
// Every program a menu would show (no NoDisplay, no Terminal), by name.
std::vector<DesktopProgram> installedPrograms();

// The full path of program on $PATH or in Debian's program folders, or empty.
std::string findOnPath(const std::string& program);

}  // namespace qfsetup
