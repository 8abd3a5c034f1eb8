/*
 * Turns a desktop program or a typed command line into a new shelf entry with command, title, id
 * hint and icon. A desktop program comes already read and split, so only its full-screen switch
 * and title length need care; a typed command is split and its program looked up here. Both then
 * take their icon from pickIcon, which falls back to a plain one. A refusal returns false with a
 * reason, while note tells of things that were merely adjusted.
 */
#include "setup/program_entry.h"

#include <glib.h>
#include <limits.h>
#include <stdlib.h>

#include "setup/full_screen.h"
#include "setup/icon_convert.h"
#include "shelf/program_path.h"

namespace qfsetup {

namespace {

// The theme's picture for name; the generic one, and a note, without it.
void pickIcon(const std::string& iconName, const IconSearch& search, NewEntry& entry, std::string* note) {
    // An icon never stops the entry: if none is found, or the one found cannot be converted, the
    // generic icon is used and note says which it was. On success note is left untouched.
    const std::string path = findIconSource(iconName, search);
    if (!path.empty()) {
        ConvertedIcon converted;
        std::string error;
        if (convertImage(path, converted, error)) {
            entry.icon = converted.icon;
            entry.iconSource = converted.source;
            return;
        }
        if (note) *note = error + "; the plain icon is used";
        entry.icon = genericIcon();
        return;
    }
    if (note)
        *note = iconName.empty() ? "no icon is named for it; the plain icon is used"
                                 : "no icon " + iconName + " is found in the icon themes; the plain icon is used";
    entry.icon = genericIcon();
}

}  // namespace

bool entryFromDesktop(const DesktopProgram& program, const IconSearch& search, NewEntry& entry, std::string& error,
                      std::string* note) {
    // Refused before entry is touched, so the caller's old content is still there.
    if (program.terminal) {
        error =
            program.id + " runs in a terminal (Terminal=true); a terminal would give the child a way out of the room";
        return false;
    }
    entry = NewEntry{};
    // A known children's program gets its own switch for the whole screen.
    entry.command = withFullScreen(program.argv);
    entry.title = fitTitle(program.name);
    entry.idHint = program.id;
    pickIcon(program.iconName, search, entry, note);
    // A title that differs from the name was shortened. This remark goes in front of the one about
    // the icon, joined by "; ". Text already in note would be joined on as well, so it should come
    // in empty.
    if (entry.title != program.name && note) {
        const std::string cut = "its name \"" + program.name + "\" is longer than a title's " +
                                std::to_string(titleLimit) + " bytes; the title is \"" + entry.title + "\"";
        *note = note->empty() ? cut : cut + "; " + *note;
    }
    return true;
}

bool entryFromCommand(const std::string& commandLine, const IconSearch& search, NewEntry& entry, std::string& error,
                      std::string* note) {
    gchar** parts = nullptr;
    GError* failure = nullptr;
    // Splits by shell quoting without running a shell: game 'two words' gives two arguments. A
    // blank line fails too, so command[0] exists below.
    if (!g_shell_parse_argv(commandLine.c_str(), nullptr, &parts, &failure)) {
        error = "the command \"" + commandLine + "\" cannot be split into arguments: " + failure->message;
        g_error_free(failure);
        return false;
    }
    entry = NewEntry{};
    for (gchar** p = parts; *p; ++p) entry.command.push_back(*p);
    g_strfreev(parts);
    // ./game from the parent's folder: the session runs it from elsewhere.
    if (entry.command[0].find('/') != std::string::npos && entry.command[0][0] != '/') {
        if (char* full = realpath(entry.command[0].c_str(), nullptr)) {
            entry.command[0] = full;
            free(full);
        }
    }
    const std::string found = findOnPath(entry.command[0]);
    if (found.empty()) {
        error = "the program " + entry.command[0] + " is not found" +
                (entry.command[0].find('/') == std::string::npos ? " on PATH or in " + std::string(debianUserPath)
                                                                 : " or not executable");
        return false;
    }
    entry.command[0] = found;
    const std::string& program = entry.command[0];
    // /usr/games/chess gives "chess", which serves as title, id hint and icon name, as a command
    // line offers nothing better.
    const std::string base = program.substr(program.find_last_of('/') + 1);
    entry.title = base;
    entry.idHint = base;
    pickIcon(base, search, entry, note);
    return true;
}

}  // namespace qfsetup
