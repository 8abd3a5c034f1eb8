/*
 * Answers the door command: it shows where the door is on, or changes the switch of the whole
 * shelf, the switch of one slot or the corner of one slot. doorCommand sorts the arguments, and
 * both changes to a slot go through setEntryDoor, which checks the slot, holds the shelf's lock
 * and runs the change it is handed. Slots count from 1 on the command line and from 0 in
 * shelf.entries. A message about a slot's new state is printed only once the change has succeeded.
 */
#include "setup/cli/door_commands.h"

#include <functional>
#include <iostream>

#include "setup/cli/answers.h"
#include "setup/core/door_home.h"
#include "setup/core/i18n.h"
#include "setup/core/shelf_edit.h"
#include "setup/core/shelf_save.h"
#include "shelf/room_contract.h"

namespace qfsetup {

// N_ only marks the text for the catalogue: this constant is set before startTranslations can run,
// so it holds the English text.
const char* const doorHelp =
    N_("Usage: qfsetup door [on|off] [N]\n"
       "       qfsetup door corner N top-left|top-right|bottom-left|bottom-right\n"
       "While a program from the shelf runs, the child's session shows a door in a corner\n"
       "of the screen: a click on it closes the program and brings the room back. off\n"
       "turns it off for the whole shelf (writes DOOR.OFF in the shelf folder), or with N\n"
       "for the entry in slot N only (a file NAME.NODOOR beside its program), for a\n"
       "program that needs every corner; on turns it on again. corner puts the door of\n"
       "slot N in another corner (a file NAME.CORNER beside its program); it is top-right\n"
       "unless the program is known to need that one. Without on, off or corner: says\n"
       "where it is on, and each corner that is not top-right.\n");

namespace {

// The corner in the parent's language; the command line takes only the English words.
const char* cornerWords(DoorCorner corner) {
    // No default here, so a compiler that checks switches over enums can point out a corner added
    // later; any other value falls through to the return below.
    switch (corner) {
        case DoorCorner::topLeft: return _("top-left");
        case DoorCorner::topRight: return _("top-right");
        case DoorCorner::bottomLeft: return _("bottom-left");
        case DoorCorner::bottomRight: return _("bottom-right");
    }
    return doorCornerName(corner);
}

// The count goes in twice: ngettext picks the plural form by it, and %d prints it, cast because %d
// takes an int.
int emptySlot(int slot, size_t entries) {
    return fail(printed(
        ngettext("slot %d is empty; the shelf has %d entry", "slot %d is empty; the shelf has %d entries", entries),
        slot, static_cast<int>(entries)));
}

// Prints the shelf's switch, then only the exceptions: an entry that is on and top-right gets no
// line, and one that is off is listed without its corner.
int show(const std::string& folder) {
    const Result<Shelf> read = loadShelf(folder);
    if (!read) return fail(read.why());
    const Shelf& shelf = *read;
    std::cout << (shelfDoorOn(folder) ? _("on") : _("off (for the whole shelf)")) << "\n";
    for (size_t i = 0; i < shelf.entries.size(); ++i) {
        const Entry& e = shelf.entries[i];
        // Skipped entries still advance i, so the numbers printed match the slots the other
        // commands take.
        if (e.isWayOut()) continue;
        if (!entryDoorOn(shelf, e)) {
            std::cout << printed(_("slot %d (%s): off"), static_cast<int>(i + 1), shownTitle(e.title).c_str()) << "\n";
        } else if (const DoorCorner corner = entryDoorCornerOf(shelf, e); corner != DoorCorner::topRight) {
            std::cout << printed(_("slot %d (%s): %s"), static_cast<int>(i + 1), shownTitle(e.title).c_str(),
                                 cornerWords(corner))
                      << "\n";
        }
    }
    return done;
}

// Sets the door of the entry in the slot that text names, under the shelf's
// lock: done, or the status of the refusal, which names the slot.
int setEntryDoor(const std::string& folder, const std::string& text, int& slot,
                 const std::function<Done(const Shelf&, const Entry&)>& set) {
    if (!toSlot(text, slot)) return usage("door", printed(_("%s is not a slot number from 1 to 40"), text.c_str()));
    // The lock lives in locked until the return, so the entry looked up is still in that slot when
    // set runs.
    const Result<LockedShelf> locked = lockShelf(folder);
    if (!locked) return fail(locked.why());
    const Shelf& shelf = locked->shelf;
    // toSlot knows only the general range, not this shelf: with 5 entries, slot 5 becomes index 4
    // and slot 6 is refused here.
    if (slot > static_cast<int>(shelf.entries.size())) return emptySlot(slot, shelf.entries.size());
    const Done setDone = set(shelf, shelf.entries[static_cast<size_t>(slot - 1)]);
    return setDone ? done : fail(printed(_("slot %d: %s"), slot, setDone.why().c_str()));
}

int setCorner(const std::string& folder, const std::vector<std::string>& args) {
    int slot = 0;
    DoorCorner corner = DoorCorner::topRight;
    // args still holds the word corner itself, hence 3. The size is tested first, so args[2] is
    // read only when it exists.
    if (args.size() != 3 || !doorCornerNamed(args[2], corner))
        return usage("door", _("door corner takes a slot and top-left, top-right, bottom-left or bottom-right"));
    const int status = setEntryDoor(folder, args[1], slot, [&](const Shelf& shelf, const Entry& entry) {
        return setEntryDoorCorner(shelf, entry, corner);
    });
    if (status != done) return status;
    std::cout << printed(_("slot %d: the door is in the %s corner"), slot, cornerWords(corner)) << "\n";
    return done;
}

}  // namespace

int doorCommand(const std::string& folder, const std::vector<std::string>& args) {
    if (args.empty()) return show(folder);
    if (args[0] == "corner") return setCorner(folder, args);
    // corner is handled before this test because it takes three words, which would be refused
    // here.
    if (args.size() > 2 || (args[0] != "on" && args[0] != "off"))
        return usage("door", _("door takes on or off, and a slot"));
    const bool on = args[0] == "on";
    if (args.size() == 1) {
        // Held in a named variable so that the lock lasts until the marker file is changed; the
        // entries are not needed, so the shelf is not loaded.
        const Result<ShelfLock> lock = ShelfLock::acquire(folder);
        if (!lock) return fail(lock.why());
        const Done set = setShelfDoorOn(folder, on);
        return set ? done : fail(set.why());
    }
    int slot = 0;
    const int status = setEntryDoor(folder, args[1], slot, [&](const Shelf& shelf, const Entry& entry) {
        return setEntryDoorOn(shelf, entry, on);
    });
    if (status != done) return status;
    // The two switches are separate files, so turning on a slot leaves DOOR.OFF in place; the
    // second message says so.
    if (!on)
        std::cout << printed(_("slot %d: the door is off"), slot) << "\n";
    else if (!shelfDoorOn(folder))
        std::cout << printed(_("slot %d: the door is on, but off for the whole shelf (qfsetup door on)"), slot) << "\n";
    else
        std::cout << printed(_("slot %d: the door is on"), slot) << "\n";
    return done;
}

}  // namespace qfsetup
