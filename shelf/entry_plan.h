// What running a list entry means: which program, with which arguments, in
// which folder; or why nothing can be run. funhaven runs what this says and
// qfsetup check reports it, so check and the session agree entry for entry.
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "shelf/shelf_list.h"

struct EntryRun {
    std::vector<std::string> argv;  // argv[0] an absolute path
    std::string folder;             // the working folder
};
struct NothingToRun {
    std::string why;
};
using ShelfPlan = std::variant<EntryRun, NothingToRun>;

// ENTRY of the shelf in SHELF, for an account whose home is HOME, programs
// named by an argument file looked up in pathVariable then Debian's folders.
// An argument file runs in HOME; an executable file in its own folder.
ShelfPlan planShelfEntry(const std::string& shelf, const ShelfEntry& entry, const std::string& home,
                         const std::string& pathVariable);
