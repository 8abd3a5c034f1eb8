/*
 * Turns qfsetup's command line into one action and an exit status. commandLineMain sorts the
 * arguments into global options, a command and the rest, settles the shelf folder once and passes
 * it on to the command's function. The commands here that change entries hand a lambda to
 * changeShelf, which locks, loads, changes and saves; their arguments are checked and their
 * pictures converted before the lock is taken. The time and autologin commands use no shelf and
 * are dispatched before a folder is chosen.
 */
#include "setup/cli/commands.h"
#include "setup/window/setup_window.h"

#include <glib.h>
#include <pwd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "setup/cli/accounts.h"
#include "setup/cli/allow_commands.h"
#include "setup/cli/answers.h"
#include "setup/cli/autologin.h"
#include "setup/cli/door_commands.h"
#include "setup/cli/speech_commands.h"
#include "setup/core/failure.h"
#include "setup/core/i18n.h"
#include "setup/page/web_page.h"
#include "setup/page/web_serve.h"
#include "setup/programs/full_screen.h"
#include "setup/qfsetup_core.h"
#include "setup/window/time_limits.h"
#include "shelf/entry_helpers.h"

namespace qfsetup {

namespace {

// N_ only marks the text for translation. Constants are set up before commandLineMain calls
// startTranslations, so the text is translated with _ when it is printed.
const char* const mainHelp =
    N_("Usage: qfsetup [--shelf DIR | --system | --child LOGIN] [COMMAND [ARGUMENTS]]\n"
       "Fills the shelf of the child's room with programs, their icons and passwords.\n"
       "Without a command it opens the setup window.\n"
       "\n"
       "Commands:\n"
       "  window               the setup window: the shelf as the child sees it, to fill by pointing\n"
       "  list                 the entries on the shelf, slot by slot\n"
       "  list --installed [--all]\n"
       "                       the programs that can be added (--all: also the ways out)\n"
       "  add APP              put a program on the shelf (a desktop entry id, a .desktop file\n"
       "                       or a program on PATH); a terminal, browser, file manager,\n"
       "                       settings tool or shell only with --allow-way-out\n"
       "  add --command 'CMD ARGS...' --title TEXT\n"
       "                       put any command on the shelf\n"
       "  add --way-out --password WORD\n"
       "                       the grown-ups' way out: it ends the child's session\n"
       "  remove N             take the entry in slot N off the shelf\n"
       "  move N TO            move the entry in slot N to slot TO\n"
       "  password N [WORD]    give entry N a password; without WORD it asks for none\n"
       "  icon N IMAGE         give entry N another picture\n"
       "  check                list what is wrong with the shelf\n"
       "  preview OUT.png      draw the room with this shelf as the child will see it\n"
       "  preview --html DIR   write a web page of the room with this shelf, for any browser\n"
       "  voice N [FILE]       entry N says its name in your own recording, or spoken again\n"
       "  sound [on|off]       whether the room says an entry's name when the pointer rests on it\n"
       "  door [on|off] [N]    the door home over running programs, for the shelf or entry N\n"
       "  allow N [PROGRAM...] let entry N's program start PROGRAM in the child's session\n"
       "  time [MINUTES|off]   the child's daily time, kept by Timekpr-nExT (with --child)\n"
       "  autologin LOGIN|--off\n"
       "                       start the child's session at boot (as root: sudo qfsetup ...)\n"
       "\n"
       "Slots count 1-10 on the top shelf, left to right, then the shelves below, up to 40.\n"
       "  --shelf DIR          the shelf folder (otherwise $FUNHAVEN_SHELF, else ~/.config/funhaven,\n"
       "                       else a funhaven folder in $XDG_CONFIG_DIRS)\n"
       "  --system             the shared shelf of every child on this machine (/etc/xdg/funhaven)\n"
       "  --child LOGIN        the shelf of the child's account LOGIN (/var/lib/funhaven/shelves/LOGIN),\n"
       "                       which the child cannot change; needs the group funhaven\n"
       "                       (sudo adduser YOUR-NAME funhaven, once)\n"
       "  --version            qfsetup's version\n"
       "Each command has its own --help.\n");

// Keyed by the command word as commandLineMain compares it. With --help, a word that has no entry
// here is answered as an unknown command, even if it is dispatched further down. A new command
// therefore needs an entry here, a line in mainHelp and a branch in commandLineMain.
const std::map<std::string, std::string> commandHelp = {
    {"window", N_("Usage: qfsetup window\n"
                  "Opens the setup window on the shelf: the room as the child will see it, the programs\n"
                  "installed on this machine to add, each entry's title, password and picture. Nothing is\n"
                  "written until Save.\n")},
    {"list", N_("Usage: qfsetup list\n"
                "       qfsetup list --installed [--all]\n"
                "Shows the shelf's entries: slot, title, whether it asks for a password (never the\n"
                "password itself) and what it runs. With --installed: the programs of this machine's\n"
                "desktop menus that can be added, by id, name and command. Terminals, web browsers,\n"
                "file managers, settings and system tools lead out of the room and are left out;\n"
                "--all lists them too, marked \"way out\".\n")},
    {"add", N_("Usage: qfsetup add APP [--title TEXT] [--password WORD] [--icon IMAGE] [--slot N] [--voice NAME]\n"
               "                       [--allow-way-out] [--verbose]\n"
               "       qfsetup add --command 'CMD ARGS...' --title TEXT [--icon IMAGE] [--password WORD] [--slot N]\n"
               "                       [--allow-way-out]\n"
               "       qfsetup add --way-out --password WORD [--slot N]\n"
               "APP is a desktop entry id (tuxpaint, org.gnome.Calculator), a .desktop file, or a\n"
               "program on PATH or in /usr/games and the other folders Debian gives users; the shelf\n"
               "names it by its full path. The title is the program's name unless --title gives one (at most\n"
               "19 bytes; spaces become _). The icon comes from the icon theme unless --icon names a\n"
               "PNG, JPEG, SVG or XPM picture. A password is 1 to 8 characters the room's password box\n"
               "takes: letters, digits and signs, but no space, * or ?. --slot puts the entry in slot N\n"
               "and moves the later ones on; otherwise it goes into the next free slot.\n"
               "The title is spoken (espeak-ng) into a sound the room plays when the pointer rests on\n"
               "the entry, in the voice of your language unless --voice NAME names another.\n"
               "--command takes a command line split as a desktop entry's Exec is (quotes and\n"
               "backslashes; no shell ever sees it).\n"
               "--way-out adds the entry that ends the child's session; it needs a password.\n"
               "A terminal, web browser, file manager, settings or system tool, a shell or a program\n"
               "that opens any file or address lets a child out of the room to the whole computer:\n"
               "add refuses it unless --allow-way-out says that is meant (give it a password).\n"
               "--verbose names the picture file the icon is made from.\n")},
    {"remove",
     N_("Usage: qfsetup remove N\nTakes the entry in slot N off the shelf; the later ones move up one slot.\n")},
    {"move", N_("Usage: qfsetup move N TO\nMoves the entry in slot N to slot TO; the entries between close up.\n")},
    {"password", N_("Usage: qfsetup password N [WORD]\n"
                    "Gives the entry in slot N the password WORD, which the child must type to start it.\n"
                    "Without WORD the entry asks for none. WORD - reads the password from standard input\n"
                    "(unechoed on a terminal), so it does not show in the list of running processes.\n"
                    "A password is 1 to 8 letters, digits or signs; no space, * or ?.\n")},
    {"icon",
     N_("Usage: qfsetup icon N IMAGE\nGives the entry in slot N the picture IMAGE (PNG, JPEG, SVG, XPM), shrunk to\n"
        "32x32 in the room's sixteen colours. IMAGE may also be an icon's name in the icon\n"
        "theme (supertux2), whose largest picture is taken.\n")},
    {"check", N_("Usage: qfsetup check\nReads the shelf as the room does and lists every problem, one a line,\n"
                 "and every entry that leads out of the room (a terminal, a browser, ...).\n"
                 "Exit status 1 when there is one.\n")},
    {"time", N_("Usage: qfsetup --child LOGIN time [MINUTES|off]\n"
                "Shows the child's daily time on the computer, or sets it to MINUTES every day (off: no\n"
                "limit). Timekpr-nExT keeps the time and ends the session when it is used up; changing it\n"
                "needs root or the group timekpr (sudo adduser YOUR-NAME timekpr, then log in again).\n"
                "Exit status 1 when Timekpr-nExT is missing, not running or refused.\n")},
    {"autologin", N_("Usage: sudo qfsetup autologin LOGIN [--root DIR]\n"
                     "       sudo qfsetup autologin --off [--root DIR]\n"
                     "Logs the child's account LOGIN in at boot, straight into the Funhaven session, through\n"
                     "the display manager's own drop-in file: for LightDM\n"
                     "/etc/lightdm/lightdm.conf.d/50-funhaven-autologin.conf, for SDDM\n"
                     "/etc/sddm.conf.d/50-funhaven-autologin.conf. --off removes it. GDM reads no drop-in\n"
                     "files: it is refused there, with what to do instead. An account of root, sudo or\n"
                     "funhaven is refused. --root DIR writes under DIR instead of /.\n")},
    {"voice", voiceHelp},
    {"sound", soundHelp},
    {"door", doorHelp},
    {"allow", allowHelp},
    {"preview", N_("Usage: qfsetup preview OUT.png\n"
                   "       qfsetup preview --html DIR [--serve [--lan] [--port N]]\n"
                   "Draws the room with this shelf, exactly as the child will see it, into OUT.png.\n"
                   "With --html: writes into DIR a web page that plays the room with this shelf in a\n"
                   "browser (a phone's or a tablet's too); every password there is \"preview\".\n"
                   "With --serve: serves that page on this computer (127.0.0.1) until Ctrl-C; with --lan\n"
                   "on your network too, and prints its address and a QR code for the phone.\n")},
};

// Gives the text of the list's last column. The way out is tested first, because it is described
// by what it does. An entry with a command line shows that line; what is left shows its folder and
// program, so /usr/games and tuxpaint give /usr/games/tuxpaint.
std::string runs(const Entry& e) {
    if (e.isWayOut()) return _("ends the session (the grown-ups' way out)");
    if (!e.command.empty()) return commandText(e.command);
    return e.folder + "/" + e.program;
}

// Filled once in commandLineMain and only read afterwards, so a command's reading, locking and
// messages all concern the same folder.
struct Context {
    std::string folder;
};

// Reads, changes and writes the shelf under its lock.
int changeShelf(const Context& context, const std::function<Done(Shelf&)>& change) {
    struct stat st {};
    // Looked up before lockShelf runs but reported only after it has succeeded, so a shelf that
    // could not be locked is not announced as new.
    const bool existed = stat(context.folder.c_str(), &st) == 0;
    // The lock lives in this variable until the function returns. It spans reading, changing and
    // saving, so two runs of changeShelf on one shelf cannot overwrite each other's work.
    Result<LockedShelf> locked = lockShelf(context.folder);
    if (!locked) return fail(locked.why());
    if (!existed) report(printed(_("new shelf in %s"), context.folder.c_str()));
    // The change is made on the shelf in memory. If it is refused, the function returns before
    // saveShelf, and nothing altered up to then is written.
    if (const Done changed = change(locked->shelf); !changed) return fail(changed.why());
    if (const Done saved = saveShelf(locked->shelf, locked->lock); !saved) return fail(saved.why());
    return done;
}

// Reads one line as the password: with a prompt and no echo on a terminal, silently from a pipe.
// End of input gives an empty string, which both callers, addCommand and slotCommand, refuse.
std::string readSecret() {
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        // The prompt goes to standard error, so standard output carries only the command's own
        // result.
        std::cerr << _("Password: ") << std::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also drops what was typed before the prompt, so early keystrokes do not end up
        // in the password. The copy in saved holds the former settings, which must be put back
        // after the read or the terminal would stay without echo.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string word;
    std::getline(std::cin, word);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // With echo off, Enter did not move to a new line on the screen, so that is done here.
        std::cerr << "\n";
    }
    // Text piped in with Windows line ends keeps a carriage return after getline. It would
    // otherwise count as the password's last character.
    if (!word.empty() && word.back() == '\r') word.pop_back();
    return word;
}

// Prints one of two lists: the programs that can be added, or the entries on the shelf. Only the
// second loads the shelf, so --installed still works where the shelf cannot be read.
int listCommand(const Context& context, const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "--installed") {
        if (args.size() > 2 || (args.size() == 2 && args[1] != "--all"))
            return usage("list", _("list --installed takes only --all"));
        // The check above lets a second argument through only if it is --all, so counting is
        // enough.
        const bool all = args.size() == 2;
        std::vector<DesktopProgram> programs;
        // This is the same doorKind test that addCommand applies to a desktop entry, so the short
        // list leaves out the programs that add would refuse without --allow-way-out.
        for (DesktopProgram& p : installedPrograms())
            if (all || doorKind(p) == DoorKind::none) programs.push_back(std::move(p));
        // Each column is as wide as its longest text plus two blanks: when the longest id has 12
        // bytes, an id of 8 is followed by 6 blanks. Names are counted in characters, because an
        // accented letter takes two bytes in UTF-8 but one place on the screen.
        size_t idWidth = 2, nameWidth = 4;
        for (const auto& p : programs) {
            idWidth = std::max(idWidth, p.id.size());
            nameWidth = std::max(nameWidth, static_cast<size_t>(g_utf8_strlen(p.name.c_str(), -1)));
        }
        for (const auto& p : programs) {
            const size_t nameLength = static_cast<size_t>(g_utf8_strlen(p.name.c_str(), -1));
            std::cout << p.id << std::string(idWidth - p.id.size() + 2, ' ') << p.name
                      << std::string(nameWidth - nameLength + 2, ' ') << commandText(p.argv);
            if (all && doorKind(p) != DoorKind::none)
                std::cout << "  " << printed(_("(way out: %s)"), doorWords(doorKind(p)).c_str());
            std::cout << "\n";
        }
        return done;
    }
    if (!args.empty()) return usage("list", printed(_("list takes no %s"), args[0].c_str()));
    const Result<Shelf> read = loadShelf(context.folder);
    if (!read) return fail(read.why());
    const Shelf& shelf = *read;
    // An empty shelf is a normal state, not a failure: it gets a sentence of its own instead of a
    // bare heading, and status 0.
    if (shelf.entries.empty()) {
        std::cout << printed(_("The shelf in %s is empty: the room shows its welcome text."), context.folder.c_str())
                  << "\n";
        return done;
    }
    // Columns by characters, whatever the language's words.
    auto padded = [](const std::string& text, size_t width) {
        const size_t n = static_cast<size_t>(g_utf8_strlen(text.c_str(), -1));
        // Text that fills its column still gets one blank, so neighbours do not run together: with
        // width 6, 4 characters are followed by 2 blanks and 9 characters by 1.
        return text + std::string(n < width ? width - n : 1, ' ');
    };
    const std::string passwordHead = _("password");
    // The heading may be longer in another language: the 8 characters of password give 10, a
    // heading of 12 gives 14. The rows below use the same width, so yes and no stay under their
    // heading.
    const size_t passwordWidth = std::max<size_t>(10, static_cast<size_t>(g_utf8_strlen(passwordHead.c_str(), -1)) + 2);
    std::cout << padded(_("slot"), 6) << padded(_("title"), 21) << padded(passwordHead, passwordWidth) << _("runs")
              << "\n";
    for (size_t i = 0; i < shelf.entries.size(); ++i) {
        const Entry& e = shelf.entries[i];
        char head[64];
        // Four digits and two blanks make up the 6 places of the slot heading. Entries are stored
        // from 0, slots count from 1.
        std::snprintf(head, sizeof head, "%4zu  ", i + 1);
        // A list copied from elsewhere may hold any bytes: none reach the terminal raw.
        std::string title = shownTitle(e.title);
        const size_t width = static_cast<size_t>(g_utf8_strlen(title.c_str(), -1));
        // Filling to 19 characters and printing two blanks after the title matches the 21 places
        // of its heading.
        if (width < 19) title += std::string(19 - width, ' ');
        std::cout << head << title << "  " << padded(e.hasPassword() ? _("yes") : _("no"), passwordWidth)
                  << readableText(runs(e));
        // What the parent allowed beside it in the child's session (qfsetup allow).
        std::string helpers;
        for (const std::string& helper : entryHelpers(context.folder, e.folder, e.program))
            helpers += (helpers.empty() ? "" : ", ") + helper;
        if (!helpers.empty()) std::cout << "  " << printed(_("(allows %s)"), readableText(helpers).c_str());
        std::cout << "\n";
    }
    // Problems in the list leave the exit status at 0 here; checkCommand is the one that returns 1
    // for them.
    if (!shelf.readProblems.empty()) report(_("the list has problems; qfsetup check lists them"));
    return done;
}

// Works in stages: read the options, build a NewEntry from a command line or a desktop entry, hold
// back a program that leads out of the room, lay the given icon, title and password over it,
// prepare the spoken name, and only then go through changeShelf. A refusal in an earlier stage
// returns before the shelf is opened.
int addCommand(const Context& context, const std::vector<std::string>& args) {
    std::string app, command, title, password, icon, voice;
    bool hasCommand = false, wayOut = false, hasTitle = false, allowDoor = false, verbose = false;
    int slot = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value, whatever it looks like, and moves i past
        // it so that the loop does not read it again: --title --verbose makes --verbose the title.
        // It returns false when no argument is left.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        if (a == "--command") {
            if (!value(command)) return usage("add", _("--command needs the command line"));
            hasCommand = true;
        } else if (a == "--title") {
            if (!value(title)) return usage("add", _("--title needs a text"));
            hasTitle = true;
        } else if (a == "--password") {
            if (!value(password)) return usage("add", _("--password needs a word"));
            if (password == "-") password = readSecret();
            // Catches an empty word on the command line as well as an empty line from readSecret.
            // An empty password means that the entry asks for none, so without this check somebody
            // who wanted a password would get an open entry.
            if (password.empty()) return fail(_("a password needs at least 1 character"));
        } else if (a == "--icon") {
            if (!value(icon)) return usage("add", _("--icon needs a picture file"));
        } else if (a == "--slot") {
            std::string n;
            // Without --slot the variable stays 0, which stands for the next free slot. Nobody can
            // type that 0, since toSlot refuses it.
            if (!value(n) || !toSlot(n, slot)) return usage("add", _("--slot needs a number from 1 to 40"));
        } else if (a == "--voice") {
            if (!value(voice)) return usage("add", _("--voice needs the name of an espeak-ng voice"));
        } else if (a == "--way-out") {
            wayOut = true;
        } else if (a == "--allow-way-out") {
            allowDoor = true;
        } else if (a == "--verbose") {
            verbose = true;
        } else if (!a.empty() && a[0] == '-') {
            return usage("add", printed(_("add has no option %s"), a.c_str()));
        } else if (app.empty()) {
            app = a;
        } else {
            return usage("add", printed(_("add takes one program, not also %s"), a.c_str()));
        }
    }
    if (wayOut) {
        if (!app.empty() || hasCommand || !icon.empty())
            return usage("add", _("--way-out takes only --password and --slot"));
        // The way out has no program, picture or spoken name to prepare, so it skips the stages
        // below and goes straight to the shelf.
        return changeShelf(context, [&](Shelf& shelf) { return addWayOut(shelf, password, slot); });
    }
    // True in both wrong cases: with APP and --command both sides are true, with neither both are
    // false. The sides differ only when exactly one was given.
    if (hasCommand == !app.empty()) return usage("add", _("add needs either APP or --command"));
    if (hasCommand && !hasTitle) return usage("add", _("--command needs --title"));
    const IconSearch search = defaultIconSearch();
    NewEntry entry;
    EntryNotes notes;
    DoorKind door = DoorKind::none;
    if (hasCommand) {
        Result<NewEntry> made = entryFromCommand(command, search, &notes);
        if (!made) return fail(made.why());
        entry = std::move(*made);
        door = commandDoorKind(entry.command);
    } else {
        bool noSuchEntry = false;
        const Result<DesktopProgram> program = findDesktopEntry(app, &noSuchEntry);
        if (program) {
            Result<NewEntry> made = entryFromDesktop(*program, search, &notes);
            if (!made) return fail(made.why());
            entry = std::move(*made);
            door = doorKind(*program);
        } else if (noSuchEntry && !findOnPath(app).empty()) {
            report(printed(_("%s has no desktop entry; taken as --command %s"), app.c_str(), app.c_str()));
            Result<NewEntry> made = entryFromCommand(app, search, &notes);
            if (!made) return fail(made.why());
            entry = std::move(*made);
            // Applied on this path but not to --command, where the user spelled out the arguments.
            // The door is judged afterwards, so it is judged on the command that will be stored.
            entry.command = withFullScreen(entry.command);
            door = commandDoorKind(entry.command);
        } else {
            if (noSuchEntry)
                return fail(printed(_("there is no desktop entry %s and no program %s on PATH (qfsetup list "
                                      "--installed shows what there is)"),
                                    app.c_str(), app.c_str()));
            return fail(program.why());
        }
    }
    // Beyond this point a door other than none means that --allow-way-out was given, so the next
    // test only announces it and no longer refuses.
    if (door != DoorKind::none && !allowDoor)
        return fail(printed(_("not added: %s is %s, so a child who starts it leaves the room. Add it with "
                              "--allow-way-out if that is meant (and give it a --password)."),
                            (hasCommand ? commandText(entry.command) : app).c_str(), doorReason(door).c_str()));
    if (door != DoorKind::none)
        report(printed(_("%s is %s: a way out of the room"), (hasCommand ? commandText(entry.command) : app).c_str(),
                       doorWords(door).c_str()));
    if (!icon.empty()) {
        const Result<ConvertedIcon> converted = convertIcon(icon, search);
        if (!converted) return fail(converted.why());
        // The given picture replaces the one found with the program. Its source changes with it,
        // because --verbose prints the source at the end, and the note about the earlier picture
        // no longer applies.
        entry.icon = converted->icon;
        entry.iconSource = converted->source;
        notes.icon.clear();
    }
    // Notes about the title concern the one derived from the program, so they are dropped when
    // --title replaces it.
    if (hasTitle) notes.title.clear();
    // Two notes share one line with a semicolon between them. When only one is there, joining them
    // gives just that one, as the other is empty.
    if (!notes.title.empty() && !notes.icon.empty())
        report(notes.title + "; " + notes.icon);
    else if (!notes.title.empty() || !notes.icon.empty())
        report(notes.title + notes.icon);
    if (hasTitle) entry.title = title;
    entry.password = password;
    std::optional<std::string> spoken;
    // Done before changeShelf, so the shelf is not locked while the name is spoken, and a failure
    // ends the command with nothing added.
    if (!spokenNameFor(hasTitle ? title : entry.title, voice, spoken)) return refused;
    int placed = 0;
    const int status = changeShelf(context, [&](Shelf& shelf) {
        Done added = addEntry(shelf, entry, slot);
        // Without --slot the entry goes to the end, so the count after adding is its slot: a shelf
        // of 4 entries now has 5, and placed is 5. With --slot 3 it is 3.
        placed = slot ? slot : static_cast<int>(shelf.entries.size());
        // Set inside the lambda so that entry and sound are saved together. It waits for added,
        // because after a refusal there is no new entry at this place. Slot 5 is index 4.
        if (added) shelf.entries[static_cast<size_t>(placed - 1)].sound = spoken;
        return added;
    });
    if (status == done && verbose && !entry.iconSource.empty())
        std::cout << printed(_("the icon is made from %s"), entry.iconSource.c_str()) << "\n";
    if (status == done)
        std::cout << printed(_("slot %d: %s"), placed, shownTitle(titleToken(entry.title).value_or("")).c_str())
                  << "\n";
    return status;
}

// Serves the four commands that begin with a slot number. Whatever is not remove, move or password
// is treated as icon at the end, so a new name must get its branch before that.
int slotCommand(const Context& context, const std::string& name, const std::vector<std::string>& args) {
    // The least number of arguments: 1 for password and remove, 2 for move and icon. The most is
    // 2, but 1 for remove, so password 3 and password 3 WORD both pass while remove 3 4 is
    // refused.
    size_t wanted = name == "password" ? 1 : 2;
    if (name == "remove") wanted = 1;
    if (args.size() < wanted || args.size() > 2 || (name == "remove" && args.size() != 1))
        return usage(name, _("wrong number of arguments"));
    int slot = 0, other = 0;
    if (!toSlot(args[0], slot)) return usage(name, printed(_("%s is not a slot number (1 to 40)"), args[0].c_str()));
    if (name == "remove") return changeShelf(context, [&](Shelf& s) { return removeEntry(s, slot); });
    if (name == "move") {
        if (!toSlot(args[1], other))
            return usage(name, printed(_("%s is not a slot number (1 to 40)"), args[1].c_str()));
        return changeShelf(context, [&](Shelf& s) { return moveEntry(s, slot, other); });
    }
    if (name == "password") {
        // A missing WORD becomes an empty string, which takes the password away. An empty answer
        // to - is refused instead, so pressing Enter at the prompt does not remove the password by
        // accident.
        std::string word = args.size() == 2 ? args[1] : std::string();
        if (word == "-") {
            word = readSecret();
            if (word.empty()) return fail(_("a password needs at least 1 character"));
        }
        return changeShelf(context, [&](Shelf& s) { return setPassword(s, slot, word); });
    }
    // The picture is converted before the shelf is locked, so one that cannot be used fails
    // without the shelf being opened.
    const Result<ConvertedIcon> converted = convertIcon(args[1], defaultIconSearch());
    if (!converted) return fail(converted.why());
    return changeShelf(context, [&](Shelf& s) { return setIcon(s, slot, converted->icon); });
}

int checkCommand(const Context& context, const std::vector<std::string>& args) {
    if (!args.empty()) return usage("check", printed(_("check takes no %s"), args[0].c_str()));
    const auto problems = checkShelf(context.folder);
    for (const Problem& p : problems) std::cout << describe(p) << "\n";
    int refusals = 0;
    // wallCheck returns the lines to print and counts in refusals those that matter for the exit
    // status. Its lines are printed even when that count stays 0, so the sentence that the shelf
    // is in order can follow them.
    for (const std::string& line : wallCheck(context.folder, refusals)) std::cout << line << "\n";
    if (problems.empty() && refusals == 0)
        std::cout << printed(_("The shelf in %s is in order."), context.folder.c_str()) << "\n";
    return problems.empty() && refusals == 0 ? done : refused;
}

int previewCommand(const Context& context, const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "--html") {
        std::string folder;
        bool serve = false;
        ServeOptions options;
        if (const Done parsed = parseHtmlArguments(args, folder, serve, options); !parsed)
            return usage("preview", parsed.why());
        // Collects what the page had to do without. That does not stop the page from being
        // written: each line is reported, and the exit status is 1 although the page is there.
        std::vector<std::string> leftOut;
        if (const Done written = writeWebPage(context.folder, folder, leftOut); !written) return fail(written.why());
        for (const std::string& line : leftOut) report(line);
        if (!serve) {
            std::cout << webPageMade(folder) << "\n";
        } else if (const Done served = serveWebPage(folder, options); !served) {
            return fail(served.why());
        }
        return leftOut.empty() ? done : refused;
    }
    if (args.size() != 1) return usage("preview", _("preview needs the name of the PNG file to write"));
    const Result<PreviewFrame> frame = renderFolderPreview(context.folder);
    if (!frame) return fail(frame.why());
    if (const Done written = writePreviewPng(*frame, args[0]); !written) return fail(written.why());
    return done;
}

// The child's daily time through Timekpr-nExT: its own answer, never
// only its exit status, which is 0 when it refused.
int timeCommand(const std::string& child, const std::vector<std::string>& args) {
    // This command needs a named child, because the time belongs to an account and not to a shelf.
    // --shelf and --system give it no account.
    if (child.empty()) return usage("time", _("time needs the child's account: qfsetup --child LOGIN time"));
    if (args.size() > 1) return usage("time", printed(_("time takes no %s"), args[1].c_str()));
    if (const auto account = childAccount(child); !account) return fail(account.why());
    // Stays empty for off, which means no limit. That differs from 0, a permitted number of
    // minutes.
    std::optional<int> minutes;
    if (!args.empty() && args[0] != "off") {
        const std::string& n = args[0];
        // The digits and the length are tested before stoi runs, so it can neither throw nor
        // overflow: the largest number it sees is 9999. 1440 passes and 1441 is refused.
        if (n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(n) > 24 * 60)
            return usage("time", printed(_("%s is not a number of minutes from 0 to 1440, nor off"), n.c_str()));
        minutes = std::stoi(n);
    }
    if (!args.empty()) {
        const editor::TimeReply set = editor::setDailyTime(child, minutes);
        if (set.answer != editor::TimeAnswer::done) return fail(editor::timeProblem(set, child, ownLogin()));
    }
    // Asked whether or not a time was set. After setting, the answer must match: 90 minutes have
    // to come back as 5400 seconds, off as wholeDaySeconds. The printed words thus come from what
    // Timekpr-nExT holds, not from what was requested.
    const editor::TimeReply now = editor::askDailyTime(child);
    if (now.answer != editor::TimeAnswer::done) return fail(editor::timeProblem(now, child, ownLogin()));
    if (!args.empty() && now.info.dailySeconds != (minutes ? *minutes * 60 : editor::wholeDaySeconds))
        return fail(printed(_("Timekpr-nExT did not keep the time for %s."), child.c_str()));
    std::cout << editor::timeWords(now.info, child) << "\n";
    return done;
}

int autologinCommand(const std::vector<std::string>& args) {
    std::string login, root;
    bool off = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--off") {
            off = true;
        } else if (args[i] == "--root") {
            // The folder must begin with a slash, and setAutologin puts its own path right behind
            // it: /mnt becomes /mnt/etc/lightdm and so on.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1][0] != '/')
                return usage("autologin", _("--root needs an absolute folder"));
            root = args[++i];
        } else if (login.empty() && !args[i].empty() && args[i][0] != '-') {
            login = args[i];
        } else {
            return usage("autologin", printed(_("autologin takes no %s"), args[i].c_str()));
        }
    }
    // Refuses both together and neither, as the two sides are then equal. From here on login is
    // empty exactly when off is set, which matters because setAutologin takes an empty login as
    // the order to remove the file.
    if (off == !login.empty()) return usage("autologin", _("autologin needs either LOGIN or --off"));
    // Only the running system asks for root here. With --root the permissions of that folder
    // decide, and a failure comes back from setAutologin.
    if (root.empty() && geteuid() != 0)
        return fail(printed(_("autologin changes the display manager's settings, which only root may: sudo qfsetup "
                              "autologin %s"),
                            off ? "--off" : login.c_str()));
    std::string file;
    const std::string error = setAutologin(root, login, &file);
    if (!error.empty()) return fail(error);
    if (off)
        std::cout << printed(_("No account starts at boot through %s any more."), file.c_str()) << "\n";
    else
        std::cout << printed(_("%s starts in Funhaven at the next boot (%s)."), login.c_str(), file.c_str()) << "\n";
    return done;
}

// The shelf of the child's account LOGIN, outside the child's home, which
// the grown-ups of the group funhaven change, or why it cannot be.
Result<std::string> childShelf(const Environment& env, const std::string& login) {
    const std::string folder = childShelfFolder(env, login);
    if (folder.empty() || !childAccount(login)) return refuse(noSuchAccount(login));
    const std::string shelves = shelvesFolder(env);
    struct stat st {};
    // A missing shelves folder is not made here, because its group and mode decide who may change
    // the shelves. The message gives the command that sets both.
    if (stat(shelves.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return refuse(printed(_("the children's shelves folder %s is not there; the funhaven package makes it (or: "
                                "sudo install -d -o root -g funhaven -m 2775 %s)"),
                              shelves.c_str(), shelves.c_str()));
    // A shelf that exists is tested itself; one still to be made is tested through the folder that
    // will hold it. Making a file or folder inside a folder needs both the right to write and the
    // right to enter.
    const bool exists = stat(folder.c_str(), &st) == 0;
    if (access(exists ? folder.c_str() : shelves.c_str(), W_OK | X_OK) != 0) {
        const std::string me = ownLogin().empty() ? "YOUR-NAME" : ownLogin();
        return refuse(printed(_("cannot change the shelf of %s in %s: %s is not in the group funhaven (sudo adduser "
                                "%s funhaven, then log out and in again)"),
                              login.c_str(), folder.c_str(), me.c_str(), me.c_str()));
    }
    return folder;
}

}  // namespace

int commandLineMain(int argc, char** argv) {
    // Comes before the arguments are read, since the loop below can already answer with a
    // translated message.
    startTranslations();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string shelfGiven, command, child;
    bool system = false;
    std::vector<std::string> rest;
    bool help = false;
    // One pass sorts everything. Global options count on both sides of the command, so list
    // --system equals --system list. The first word without a dash becomes the command, and after
    // it whatever is not global goes to rest for the command to judge. An error before the command
    // is known points at the general help, as command is still empty.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--shelf") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return usage(command, _("--shelf needs a folder"));
            shelfGiven = args[++i];
        } else if (a.rfind("--shelf=", 0) == 0) {
            shelfGiven = a.substr(8);
        } else if (a == "--system") {
            system = true;
        } else if (a == "--child") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return usage(command, _("--child needs a login name"));
            child = args[++i];
        } else if (a.rfind("--child=", 0) == 0) {
            child = a.substr(8);
        } else if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--version" && command.empty()) {
            std::cout << "qfsetup " << FUNHAVEN_VERSION << "\n";
            return done;
        } else if (command.empty() && !a.empty() && a[0] != '-') {
            command = a;
        } else if (command.empty()) {
            return usage("", printed(_("unknown option %s"), a.c_str()));
        } else {
            // In add --title --system both words are pushed here together. Left to the next turn
            // of the loop, --system would choose the shared shelf instead of being the title.
            rest.push_back(a);
            // An option's value is never taken for a global option.
            if ((a == "--command" || a == "--title" || a == "--password" || a == "--icon" || a == "--slot" ||
                 a == "--voice") &&
                i + 1 < args.size())
                rest.push_back(args[++i]);
        }
    }
    // Answered after the whole line is read, so --help works before and after the command, and
    // before a shelf is chosen, so it needs none.
    if (help) {
        if (command.empty()) {
            std::cout << _(mainHelp);
            return done;
        }
        const auto found = commandHelp.find(command);
        if (found == commandHelp.end()) return usage("", printed(_("there is no command %s"), command.c_str()));
        std::cout << _(found->second.c_str());
        return done;
    }
    // Each choice counts 0 or 1: --system with --child makes 2 and is refused. An empty --shelf=
    // or --child= counts as not given.
    if (static_cast<int>(system) + !shelfGiven.empty() + !child.empty() > 1)
        return usage("", _("--shelf, --system and --child name different shelves; give one"));
    // These two must come before the shelf is chosen. childShelf refuses a user who may not change
    // the child's shelf, which has no bearing on the time; timeCommand checks the account itself.
    if (command == "time") return timeCommand(child, rest);
    if (command == "autologin") return autologinCommand(rest);
    Context context;
    const Environment env = currentEnvironment();
    if (!child.empty()) {
        const Result<std::string> folder = childShelf(env, child);
        if (!folder) return fail(folder.why());
        context.folder = *folder;
    } else if (system) {
        context.folder = systemShelfFolder(env);
    } else {
        std::optional<std::string> given;
        // Left without a value when --shelf is missing, so that chooseShelfFolder can go through
        // the other places. The lambda is the test for an existing folder that it is given for
        // this.
        if (!shelfGiven.empty()) given = shelfGiven;
        context.folder = chooseShelfFolder(given, env, [](const std::string& path) {
                             struct stat st {};
                             return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
                         }).folder;
    }
    if (command.empty() || command == "window") {
        if (!rest.empty()) return usage("window", printed(_("window takes no %s"), rest[0].c_str()));
        // The child named is the one shown; without a name, every child is offered.
        std::vector<editor::ChildShelf> children;
        struct stat st {};
        const std::string shelves = shelvesFolder(env);
        // With --shelf or --system, or where there is no shelves folder, the list of children
        // stays empty and the window gets just the folder chosen above.
        if (!child.empty() || (shelfGiven.empty() && !system && stat(shelves.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
            children = editor::childChoices(shelves, editor::systemAccounts(), child);
        return runSetupWindow(context.folder, children);
    }
    if (command == "list") return listCommand(context, rest);
    if (command == "add") return addCommand(context, rest);
    if (command == "remove" || command == "move" || command == "password" || command == "icon")
        return slotCommand(context, command, rest);
    if (command == "check") return checkCommand(context, rest);
    if (command == "preview") return previewCommand(context, rest);
    if (command == "voice") return voiceCommand(context.folder, rest);
    if (command == "sound") return soundCommand(context.folder, rest);
    if (command == "door") return doorCommand(context.folder, rest);
    if (command == "allow") return allowCommand(context.folder, rest);
    // An unknown command is noticed only here, after the folder was settled, so with --child a
    // complaint about the account or its shelf comes first.
    return usage("", printed(_("there is no command %s"), command.c_str()));
}

}  // namespace qfsetup
