/*
 * Sorts programs by the way out of the child's room they would offer, judging from desktop
 * categories and a command line. A terminal category decides at once; otherwise wrappers such as
 * env are stepped over, the program's name is held against lists of shells, browsers and openers,
 * and the other categories settle the rest. A bare command has no categories, so commandDoorKind
 * borrows the verdicts of installed entries that resolve to the same file on disk. doorWords and
 * doorReason turn the resulting kind into translated text for messages.
 */
#include "setup/programs/door_kinds.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

#include "setup/core/i18n.h"

namespace qfsetup {

namespace {

// A path without a slash comes back whole; one that ends in a slash gives an empty name, which
// matches none of the name sets.
std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The program a wrapper hands the rest of the line to.
size_t wrappedProgram(const std::vector<std::string>& argv) {
    // Returns an index into argv, not a name, so callers can also compare what follows it. For env
    // LANG=C nice -n 5 xterm it steps over env and LANG=C, sees nice as a second wrapper, skips -n
    // with its 5, and stops at index 5, xterm.
    static const std::set<std::string> wrappers = {"env", "nice", "nohup", "setsid", "ionice", "stdbuf", "exec"};
    size_t at = 0;
    while (at < argv.size() && wrappers.count(baseName(argv[at]))) {
        ++at;
        // Options and VAR=value of the wrapper (nice -n 5 takes a value too).
        while (at < argv.size() && (argv[at].rfind('-', 0) == 0 || argv[at].find('=') != std::string::npos)) {
            // The index moves past the option before a value is looked for, so an option that ends
            // the line leaves it at argv.size() and nothing beyond is read. A joined form such as
            // -n5 carries its own value and takes one step.
            const std::string& option = argv[at++];
            if ((option == "-n" || option == "-c" || option == "-u" || option == "-o" || option == "-e") &&
                at < argv.size())
                ++at;
        }
    }
    // Equals argv.size() when the line is empty or holds nothing but wrappers, so callers must
    // compare before they index.
    return at;
}

// The fixed names are tried first, which spares opening the file for the common shells and still
// works where /etc/shells is absent.
bool isShell(const std::string& program) {
    static const std::set<std::string> shells = {"sh",   "bash",   "dash", "zsh",   "ksh",    "mksh",    "csh",
                                                 "tcsh", "fish",   "ash",  "yash",  "posh",   "busybox", "rbash",
                                                 "lksh", "elvish", "nu",   "xonsh", "screen", "tmux"};
    const std::string name = baseName(program);
    if (shells.count(name)) return true;
    // And whatever this machine lists as a login shell.
    std::ifstream listed("/etc/shells");
    // The leading slash test passes over blank lines and # comments. A file that cannot be opened
    // yields no lines, so the answer is then false.
    for (std::string line; std::getline(listed, line);)
        if (!line.empty() && line[0] == '/' && (line == program || baseName(line) == name)) return true;
    return false;
}

// Debian's alternatives and the desktop's openers have no desktop entry of
// their own (or one that names no category).
DoorKind knownProgram(const std::string& program) {
    // Goes by the name as written, without following links: x-www-browser is a browser whichever
    // program the alternative points to.
    const std::string name = baseName(program);
    if (name == "x-terminal-emulator") return DoorKind::terminal;
    if (name == "x-www-browser" || name == "www-browser" || name == "gnome-www-browser" || name == "sensible-browser")
        return DoorKind::browser;
    if (name == "x-file-manager") return DoorKind::fileManager;
    static const std::set<std::string> openers = {"xdg-open",  "gio",        "gvfs-open", "kde-open", "kde-open5",
                                                  "kde-open6", "gnome-open", "exo-open",  "mimeopen", "run-mailcap",
                                                  "see",       "open",       "handlr",    "mimeo"};
    if (openers.count(name)) return DoorKind::opener;
    return DoorKind::none;
}

// The program's file, links and /bin = /usr/bin resolved, or empty.
std::string programFile(const std::string& program) {
    // Two spellings of one program must give the same text here, since commandDoorKind compares
    // the results as plain strings.
    const std::string found = findOnPath(program);
    if (found.empty()) return {};
    // With a null buffer realpath allocates the result, which is freed below once copied. If it
    // fails, the unresolved path still serves for comparing.
    char* real = realpath(found.c_str(), nullptr);
    if (!real) return found;
    std::string out = real;
    free(real);
    return out;
}

// Whether the arguments after THEIRS begin those after AT.
bool argumentsBegin(const std::vector<std::string>& entry, size_t theirs, const std::vector<std::string>& command,
                    size_t at) {
    // Both counts include the program itself, so an entry with more arguments than the command
    // cannot begin it. The loop starts at 1 because the programs were already matched by file: an
    // entry "mousepad" begins the command "mousepad notes.txt", while "mousepad --preferences"
    // does not.
    if (entry.size() - theirs > command.size() - at) return false;
    for (size_t i = 1; theirs + i < entry.size(); ++i)
        if (entry[theirs + i] != command[at + i]) return false;
    return true;
}

}  // namespace

// The order of the tests is the rule here: a recognised program name outranks the categories below
// it, so an entry that runs xdg-open and is filed under System is an opener, not a system tool.
// With empty categories just the tests on argv can answer, which is how commandDoorKind calls it.
DoorKind doorKind(const std::vector<std::string>& categories, const std::vector<std::string>& argv) {
    const auto has = [&](const char* category) {
        return std::find(categories.begin(), categories.end(), category) != categories.end();
    };
    // The strongest door first: a terminal that is also a system tool is a terminal.
    if (has("TerminalEmulator")) return DoorKind::terminal;
    const size_t at = wrappedProgram(argv);
    if (at < argv.size()) {
        if (isShell(argv[at])) return DoorKind::shell;
        const DoorKind known = knownProgram(argv[at]);
        if (known != DoorKind::none) return known;
    }
    if (has("WebBrowser")) return DoorKind::browser;
    if (has("FileManager")) return DoorKind::fileManager;
    if (has("Settings")) return DoorKind::settings;
    if (has("System")) return DoorKind::system;
    if (has("Documentation")) return DoorKind::helpCentre;
    return DoorKind::none;
}

// MIME types are consulted last, so a browser that also claims help: addresses stays a browser.
DoorKind doorKind(const DesktopProgram& program) {
    const DoorKind kind = doorKind(program.categories, program.argv);
    if (kind != DoorKind::none) return kind;
    // KDE's help centre names no category: it claims help: addresses, as GNOME's claims ghelp: too.
    for (const std::string& type : program.mimeTypes)
        if (type == "x-scheme-handler/help" || type == "x-scheme-handler/ghelp") return DoorKind::helpCentre;
    return DoorKind::none;
}

// Reading the desktop entries goes to disk on each call, so the command is judged by itself first
// and the entries are read if that finds nothing. A caller with many commands should read them
// once and use the other overload.
DoorKind commandDoorKind(const std::vector<std::string>& argv) {
    const DoorKind own = doorKind({}, argv);
    return own != DoorKind::none ? own : commandDoorKind(argv, allDesktopPrograms());
}

// A door that the command shows by itself wins before any entry is looked at; the entries can add
// a verdict but not lift that one.
DoorKind commandDoorKind(const std::vector<std::string>& argv, const std::vector<DesktopProgram>& installed) {
    const DoorKind own = doorKind({}, argv);
    if (own != DoorKind::none) return own;
    const size_t at = wrappedProgram(argv);
    if (at >= argv.size()) return DoorKind::none;
    const std::string wanted = programFile(argv[at]);
    // Must return here: an entry whose own program is not found also resolves to an empty text and
    // would count as a match.
    if (wanted.empty()) return DoorKind::none;
    // An editor's settings entry (mousepad --preferences) does not make the
    // editor itself a door: the entries whose arguments begin the command's
    // decide; where none does, every entry of the program.
    const auto strongest = [](DoorKind found, DoorKind kind) {
        // A lower enumerator counts as the stronger door, so the order in which DoorKind is
        // declared decides between entries: terminal beats browser, and browser beats system. none
        // comes first in the enum but means no verdict, hence its separate tests.
        return kind != DoorKind::none && (found == DoorKind::none || kind < found) ? kind : found;
    };
    DoorKind ofBeginning = DoorKind::none, ofAny = DoorKind::none;
    bool begun = false;
    for (const DesktopProgram& p : installed) {
        const size_t theirs = wrappedProgram(p.argv);
        // The size test has to come first, as it guards the index for an entry whose argv is empty
        // or all wrappers.
        if (theirs >= p.argv.size() || programFile(p.argv[theirs]) != wanted) continue;
        const DoorKind kind = doorKind(p);
        ofAny = strongest(ofAny, kind);
        if (argumentsBegin(p.argv, theirs, argv, at)) {
            begun = true;
            ofBeginning = strongest(ofBeginning, kind);
        }
    }
    // Once an entry has begun the command its verdict stands even when that is none. For "mousepad
    // notes.txt", a plain "mousepad" entry that is no door outweighs a settings entry for
    // "mousepad --preferences"; without the plain entry, the settings one would decide.
    return begun ? ofBeginning : ofAny;
}

// The cases have no default, which lets a compiler warn when a new kind is left out; the return
// after the switch covers a value outside the enum.
std::string doorWords(DoorKind kind) {
    switch (kind) {
        case DoorKind::none: return "";
        case DoorKind::terminal: return _("a terminal");
        case DoorKind::browser: return _("a web browser");
        case DoorKind::fileManager: return _("a file manager");
        case DoorKind::settings: return _("a settings tool");
        case DoorKind::system: return _("a system tool");
        case DoorKind::shell: return _("a shell");
        case DoorKind::opener: return _("a program that opens any file or address");
        case DoorKind::helpCentre: return _("a help centre");
    }
    return "";
}

// The words from doorWords fill the %s of a translated sentence, so a translation has to keep that
// placeholder.
std::string doorReason(DoorKind kind) {
    switch (kind) {
        case DoorKind::none: return "";
        case DoorKind::terminal:
        case DoorKind::shell: return printed(_("%s: it runs any program on the computer"), doorWords(kind).c_str());
        case DoorKind::browser:
            return printed(_("%s: it reaches the whole internet and every file"), doorWords(kind).c_str());
        case DoorKind::fileManager:
            return printed(_("%s: it opens every file and starts any program"), doorWords(kind).c_str());
        case DoorKind::settings:
        case DoorKind::system: return printed(_("%s: it changes the computer itself"), doorWords(kind).c_str());
        case DoorKind::opener: return printed(_("%s: it starts browsers and file managers"), doorWords(kind).c_str());
        case DoorKind::helpCentre:
            return printed(_("%s: it shows every program's manual, and its links open web pages and other programs"),
                           doorWords(kind).c_str());
    }
    return "";
}

}  // namespace qfsetup
