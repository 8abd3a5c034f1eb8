/*
 * Keeps the list of programs allowed beside one slot's program, and reports entries that start
 * something outside the wall's list. allowCommand reads its arguments, locks the shelf, then
 * removes, prints or rewrites the entry's helpers file. wallCheck builds the wall's allow list
 * from the session's tools and the shelf, then compares it with the commands each entry's program
 * starts. Both resolve programs with the PATH of the running process.
 */
#include "setup/cli/allow_commands.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "session/wall/wall.h"
#include "session/wall/wall_rules.h"
#include "session/wall/wall_shelf.h"
#include "setup/cli/answers.h"
#include "setup/core/file_bytes.h"
#include "setup/core/i18n.h"
#include "setup/core/shelf_edit.h"
#include "setup/core/shelf_save.h"
#include "setup/programs/door_kinds.h"
#include "shelf/entry_helpers.h"
#include "shelf/entry_plan.h"
#include "shelf/program_path.h"

namespace qfsetup {

const char* const allowHelp =
    N_("Usage: qfsetup allow N [PROGRAM...]\n"
       "       qfsetup allow N --none\n"
       "In the child's session only the programs of the shelf, what their Debian packages\n"
       "hold and the system's helpers can start. A program that starts another of its\n"
       "own (a wrapper script, a game's launcher) needs that one allowed: allow N PROGRAM\n"
       "allows PROGRAM (a name on PATH or a path) beside the entry in slot N, from the\n"
       "child's next login (a file NAME.ALLOW beside its program). A terminal, browser,\n"
       "file manager, settings tool or shell is refused unless --allow-way-out says so.\n"
       "--none takes every one away. Without PROGRAM: lists them. check names entries\n"
       "whose program starts one that is not allowed.\n");

namespace {

std::string pathVariable() {
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    const char* path = std::getenv("PATH");
    return path ? path : "";
}

}  // namespace

int allowCommand(const std::string& folder, const std::vector<std::string>& args) {
    std::vector<std::string> programs;
    bool none = false, wayOut = false;
    // 0 means no slot seen yet. The first argument that is not an option must be the slot and
    // later ones are programs; options may stand anywhere, as in "3 foo --allow-way-out".
    int slot = 0;
    for (const std::string& arg : args) {
        if (arg == "--none") {
            none = true;
        } else if (arg == "--allow-way-out") {
            wayOut = true;
        } else if (slot == 0) {
            if (!toSlot(arg, slot))
                return usage("allow", printed(_("%s is not a slot number from 1 to 40"), arg.c_str()));
        } else {
            programs.push_back(arg);
        }
    }
    if (slot == 0) return usage("allow", _("allow needs a slot number"));
    if (none && !programs.empty()) return usage("allow", _("allow takes --none or programs, not both"));
    // locked stays in scope to the end of the function, and shelf and entry below refer into it.
    const Result<LockedShelf> locked = lockShelf(folder);
    if (!locked) return fail(locked.why());
    const Shelf& shelf = locked->shelf;
    if (slot > static_cast<int>(shelf.entries.size()))
        return fail(printed(ngettext("slot %d is empty; the shelf has %d entry",
                                     "slot %d is empty; the shelf has %d entries", shelf.entries.size()),
                            slot, static_cast<int>(shelf.entries.size())));
    // Slots count from 1 and the vector from 0, so slot 3 is entries[2]; the size test above must
    // come first.
    const Entry& entry = shelf.entries[static_cast<size_t>(slot - 1)];
    if (entry.isWayOut()) return fail(printed(_("slot %d is the grown-ups' way out: it runs no program"), slot));
    const std::string file = entryHelpersFile(folder, entry.folder, entry.program);
    if (file.empty())
        return fail(printed(_("slot %d: its program file %s/%s is not there"), slot, entry.folder.c_str(),
                            entry.program.c_str()));
    // The present list is read first because naming programs adds to it; only --none takes any
    // away.
    std::vector<std::string> allowed = entryHelpers(folder, entry.folder, entry.program);
    if (none) {
        // A file that is already gone counts as success, so --none can be repeated.
        if (std::remove(file.c_str()) != 0 && errno != ENOENT)
            return fail(printed(_("cannot remove %s"), file.c_str()));
        std::cout << printed(_("slot %d: no program allowed beside it"), slot) << "\n";
        return done;
    }
    if (programs.empty()) {
        for (const std::string& program : allowed) std::cout << program << "\n";
        return done;
    }
    // Every program is checked before the file is written, so one refusal leaves the old list
    // whole, even when earlier names passed.
    for (const std::string& program : programs) {
        // Kept as a path, so that no PATH of the child's changes what it means.
        const std::string found = findProgram(program, pathVariable());
        if (found.empty()) return fail(printed(_("%s is not an installed program"), program.c_str()));
        const DoorKind door = commandDoorKind({found});
        if (door != DoorKind::none && !wayOut)
            return fail(printed(_("%s is %s, so a child who starts it leaves the room. Allow it with --allow-way-out "
                                  "if that is meant"),
                                program.c_str(), doorReason(door).c_str()));
        // Compares resolved paths, and allowed grows within this loop, so a program already
        // listed, or named twice in one command, is written once.
        bool known = false;
        for (const std::string& had : allowed) known = known || had == found;
        if (!known) allowed.push_back(found);
    }
    // The whole list is written again, one path a line: the old ones in their order, then the new.
    std::string text;
    for (const std::string& program : allowed) text += program + "\n";
    if (const Done written = replaceFile(file, text); !written) return fail(written.why());
    std::cout << printed(_("slot %d: allowed beside it from the child's next login:"), slot);
    for (const std::string& program : allowed) std::cout << " " << program;
    std::cout << "\n";
    return done;
}

std::vector<std::string> wallCheck(const std::string& folder, int& refusals) {
    std::vector<std::string> lines;
    refusals = 0;
    // A kernel without Landlock adds this line but does not end the check or count as a refusal;
    // the entries are still examined.
    if (landlockVersion() == 0)
        lines.push_back(
            _("This computer's kernel has no Landlock: the child's session runs without its wall, so a "
              "program on the shelf that starts another (a help key, a link, a file dialog's \"Open\") "
              "can start any program installed, a browser or a terminal too."));
    const Environment env = currentEnvironment();
    const ShelfWants wants = shelfWants(folder, env);
    WallWants rules;
    rules.tools = sessionTools();
    rules.entries = wants.entries;
    rules.helpers = wants.helpers;
    const WallSystem system = hostWallSystem(env, false);
    const WallList list = makeWallList(rules, system);
    const Result<Shelf> read = loadShelf(folder);
    // Without a readable shelf there are no entries to go through, so only the kernel's line, if
    // any, is returned; the load error itself is not passed on.
    if (!read) return lines;
    const Shelf& shelf = *read;
    for (size_t i = 0; i < shelf.entries.size(); ++i) {
        const Entry& entry = shelf.entries[i];
        if (entry.isWayOut()) continue;
        ShelfEntry listed;
        listed.folder = entry.folder;
        listed.program = entry.program;
        const ShelfPlan plan = planShelfEntry(folder, listed, homeFolder(env), pathVariable());
        const auto* run = std::get_if<EntryRun>(&plan);
        // An entry with nothing to run has no program to look into; checkProgram reports a saved
        // one.
        if (!run || run->argv.empty()) continue;
        // A set, so a command the program starts in several places is named once for its slot, and
        // the names come out sorted.
        std::set<std::string> unallowed;
        for (const ScriptCommand& command : scriptPrograms(run->argv[0], system))
            if (!list.allowed.count(command.program)) unallowed.insert(command.name);
        for (const std::string& command : unallowed) {
            // Counts each command of each slot: one entry that starts two refused programs adds 2.
            ++refusals;
            lines.push_back(printed(_("slot %d (%s): its program starts %s, which the child's session will refuse: "
                                      "qfsetup allow %d %s allows it"),
                                    static_cast<int>(i + 1), shownTitle(entry.title).c_str(), command.c_str(),
                                    static_cast<int>(i + 1), command.c_str()));
        }
    }
    return lines;
}

}  // namespace qfsetup
