// Changes to a shelf in memory. Each is done, or refused with a message for
// the parent; a refused change leaves the shelf as it was.
// Slots count from 1 (top shelf left to right, then the next shelves).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "setup/core/result.h"
#include "setup/core/shelf.h"

namespace qfsetup {

struct NewEntry {
    std::vector<std::string> command;  // argv, command[0] the program
    std::string title;                 // white space becomes '_'
    std::string password;              // as typed; empty for none
    std::optional<ShelfIcon> icon;     // unset: the generic icon
    std::string idHint;                // what the id is made from (desktop id, program)
    std::string iconSource;            // the picture file the icon was made from, when known
};

// slot 0: the next free slot. Otherwise 1 to entries+1; later entries move
// one slot on.
Done addEntry(Shelf& shelf, const NewEntry& entry, int slot = 0);
// The parent's way out: an entry that ends the session, with a password.
Done addWayOut(Shelf& shelf, const std::string& password, int slot = 0);
Done removeEntry(Shelf& shelf, int slot);
// The entry in slot from goes to slot to; those between close up.
Done moveEntry(Shelf& shelf, int from, int to);
// Empty word: the entry asks for no password.
Done setPassword(Shelf& shelf, int slot, const std::string& word);
Done setTitle(Shelf& shelf, int slot, const std::string& title);
Done setIcon(Shelf& shelf, int slot, const ShelfIcon& icon);

// The title token for text (white space to '_'), or why it cannot be one.
Result<std::string> titleToken(const std::string& text);
// Bytes of a list (a title, a path) as text to show: UTF-8 where they are
// valid UTF-8, as qfsetup writes them, else Latin-1, as older lists were
// written; control characters become '?'.
std::string readableText(const std::string& bytes);
// A title token as the parent typed it and the setup window shows it: the
// list keeps each space as '_'.
std::string shownTitle(const std::string& token);
// A program's name made to fit a title: cut at the last word that fits,
// else at a whole UTF-8 character. Names that fit come back as they are.
std::string fitTitle(const std::string& name);
// Done when the argument file can hold command; refused with the reason otherwise.
Done checkCommand(const std::vector<std::string>& command);
// A fresh id for hint: A-Z 0-9 _, at most 8 characters, not used on shelf.
std::string makeId(const Shelf& shelf, const std::string& hint);

}  // namespace qfsetup
