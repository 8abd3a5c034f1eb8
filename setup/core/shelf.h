// The shelf as qfsetup holds it: the entries of a shelf folder's
// QF_HAVEN.DAT, read with the room's own rules, plus what qfsetup keeps
// beside the list for its own entries (argument file, icon picture).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "setup/core/result.h"
#include "setup/core/shelf_icon.h"
#include "shelf/file_names.h"
#include "shelf/room_contract.h"
#include "shelf/shelf_list.h"

namespace qfsetup {

constexpr int maxEntries = shelfSlots;

// Field limits of a list line, in bytes.
constexpr size_t folderLimit = listFieldLimits[0];
constexpr size_t programLimit = listFieldLimits[1];
constexpr size_t passwordLimit = listFieldLimits[2];
constexpr size_t titleLimit = listFieldLimits[3];
constexpr size_t iconFileLimit = listFieldLimits[4];

// Something wrong with a shelf, in plain words. line 0: the shelf as a whole.
struct Problem {
    int line = 0;
    std::string text;
    bool unsaved = false;  // of an entry not yet written: line is the slot it will have
};
// "line 7: icon ICONS/KITE.ICO missing", "slot 3, not saved yet: ...", or
// the text alone for line 0.
std::string describe(const Problem& problem);

struct Entry {
    // The five tokens of the list line, as the room reads them.
    std::string folder;
    std::string program;
    std::string password = "*";  // stored form: "*" or bytes with bit 7 set
    std::string title;           // white space already turned into '_'
    std::string iconFile;
    // For entries qfsetup wrote: ID in APPS/ID, ID.RUN, ICONS/ID.ICO. Empty otherwise.
    std::string id;
    // The argv of the argument file APPS/ID/ID.RUN; empty when there is none.
    std::vector<std::string> command;
    // The picture for iconFile: read from it, or new. Unset when the file is
    // missing or not an icon; save then leaves the file alone.
    std::optional<ShelfIcon> icon;
    // A spoken name (WAV bytes) to write beside the icon; unset: left alone.
    std::optional<std::string> sound;
    // The line of the list the entry starts on; 0 for an entry not yet saved.
    int line = 0;

    bool hasPassword() const { return password != "*"; }
    // The parent's way out: never run, it ends the session.
    bool isWayOut() const { return program == wayOutProgram; }
};

struct Shelf {
    std::string folder;          // the shelf folder, as given
    std::vector<Entry> entries;  // entries[0] is slot 1
    // What reading the list found wrong (cut tokens, lines beyond the table).
    std::vector<Problem> readProblems;
    // The list bytes as last read or written (empty: no list), so a save can
    // tell that another program changed the list meanwhile.
    std::string listOnDisk;
    bool listExisted = false;
};

// Reads the shelf in folder. A missing list gives an empty shelf; a list
// that cannot be read, a refusal.
Result<Shelf> loadShelf(const std::string& folder);

// The entries the room makes of these list bytes (text mode, tokens at
// white space, five to an entry, each cut to its field, at most 41
// entries), with the line each starts on and the problems found.
std::vector<Entry> parseList(const std::string& bytes, std::vector<Problem>* problems);

using ::ownIconId;  // shelf/file_names.h

// An argument list as a shell would take it back: words quoted only where
// they need it.
std::string commandText(const std::vector<std::string>& argv);

// The list bytes for these entries: one CR-LF line each.
std::string formatList(const std::vector<Entry>& entries);

}  // namespace qfsetup
