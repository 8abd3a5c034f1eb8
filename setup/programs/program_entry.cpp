/*
 * Builds a new shelf entry from either an installed desktop entry or a typed command line. Both
 * ways fill in the command, title and id hint, then let pickIcon find and convert a picture,
 * falling back to the generic icon. What makes an entry impossible comes back as a refusal, while
 * lesser matters such as a shortened title or a missing picture go into the optional notes and the
 * entry is still made.
 */
#include "setup/programs/program_entry.h"

#include <glib.h>
#include <limits.h>
#include <stdlib.h>

#include "setup/core/i18n.h"
#include "setup/icons/icon_convert.h"
#include "setup/programs/full_screen.h"
#include "shelf/program_path.h"

namespace qfsetup {

namespace {

// The theme's picture for name; the generic one, and a note, without it.
void pickIcon(const std::string& iconName, const IconSearch& search, NewEntry& entry, EntryNotes* notes) {
    // A picture that is found but cannot be converted and one that is not found both end in the
    // generic icon, with different notes. notes may be null, so it is tested before each write.
    const std::string path = findIconSource(iconName, search);
    if (!path.empty()) {
        const Result<ConvertedIcon> converted = convertImage(path);
        if (converted) {
            entry.icon = converted->icon;
            entry.iconSource = converted->source;
            return;
        }
        if (notes) notes->icon = printed(_("%s; the plain icon is used"), converted.why().c_str());
        entry.icon = genericIcon();
        return;
    }
    if (notes)
        notes->icon = iconName.empty() ? std::string(_("no icon is named for it; the plain icon is used"))
                                       : printed(_("no icon %s is found in the icon themes; the plain icon is used"),
                                                 iconName.c_str());
    entry.icon = genericIcon();
}

}  // namespace

// Terminal programs are refused before any icon work is done.
Result<NewEntry> entryFromDesktop(const DesktopProgram& program, const IconSearch& search, EntryNotes* notes) {
    if (program.terminal)
        return refuse(
            printed(_("%s runs in a terminal (Terminal=true); a terminal would give the child a way out of the room"),
                    program.id.c_str()));
    NewEntry entry;
    // A known children's program gets its own switch for the whole screen.
    entry.command = withFullScreen(program.argv);
    entry.title = fitTitle(program.name);
    entry.idHint = program.id;
    pickIcon(program.iconName, search, entry, notes);
    // Comparing the fitted title with the full name is how a cut is noticed.
    if (entry.title != program.name && notes)
        notes->title = printed(_("its name \"%s\" is longer than a title's %d bytes; the title is \"%s\""),
                               program.name.c_str(), static_cast<int>(titleLimit), entry.title.c_str());
    return entry;
}

// On success g_shell_parse_argv gives at least one argument, because an empty line is an error to
// it; that is why command[0] can be read below without a size test.
Result<NewEntry> entryFromCommand(const std::string& commandLine, const IconSearch& search, EntryNotes* notes) {
    gchar** parts = nullptr;
    GError* failure = nullptr;
    if (!g_shell_parse_argv(commandLine.c_str(), nullptr, &parts, &failure)) {
        const std::string why =
            printed(_("the command \"%s\" cannot be split into arguments: %s"), commandLine.c_str(), failure->message);
        g_error_free(failure);
        return refuse(why);
    }
    NewEntry entry;
    for (gchar** p = parts; *p; ++p) entry.command.push_back(*p);
    // The arguments were copied into strings above, so GLib's array can go. On the failure path
    // there is no array to free, just the error.
    g_strfreev(parts);
    // ./game from the parent's folder: the session runs it from elsewhere.
    if (entry.command[0].find('/') != std::string::npos && entry.command[0][0] != '/') {
        // Resolves against the current folder, so this must run while that is still the parent's.
        // If it fails the path stays as typed, and the lookup below decides whether to refuse.
        if (char* full = realpath(entry.command[0].c_str(), nullptr)) {
            entry.command[0] = full;
            free(full);
        }
    }
    const std::string found = findOnPath(entry.command[0]);
    if (found.empty())
        return refuse(
            entry.command[0].find('/') == std::string::npos
                ? printed(_("the program %s is not found on PATH or in %s"), entry.command[0].c_str(), debianUserPath)
                : printed(_("the program %s is not found or not executable"), entry.command[0].c_str()));
    // Stores the path that was found instead of the bare name, so the entry does not depend on the
    // PATH of whoever runs it later.
    entry.command[0] = found;
    const std::string& program = entry.command[0];
    // The title, id hint and icon name come from the program's file name alone: "tuxpaint
    // --nosound" gives tuxpaint for all three.
    const std::string base = program.substr(program.find_last_of('/') + 1);
    entry.title = base;
    entry.idHint = base;
    pickIcon(base, search, entry, notes);
    return entry;
}

}  // namespace qfsetup
