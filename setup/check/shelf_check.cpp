/*
 * Collects what is wrong with a shelf as one list of problems. The problems found while reading
 * come first; then each entry passes through the program, password, icon, picture and sound
 * checks, which append to the same vector, and a final sort puts the list in line order. One
 * Installed is shared by the whole run, so the desktop entries are loaded at most once, and not at
 * all if no check asks for them.
 */
#include "setup/check/shelf_check.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "setup/core/file_bytes.h"
#include "setup/core/i18n.h"
#include "setup/core/password_rules.h"
#include "setup/core/shelf_edit.h"
#include "setup/icons/icon_convert.h"
#include "setup/programs/desktop_entry.h"
#include "setup/programs/door_kinds.h"
#include "setup/speech/speech.h"
#include "shelf/entry_plan.h"
#include "shelf/shelf_folder.h"

namespace qfsetup {

namespace {

// stat follows symbolic links, so a link to a regular file passes. A folder or a pipe does not,
// and checkIcon then never tries to read it.
bool isRegular(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The installed desktop entries, read at the first entry that needs them.
struct Installed {
    // Unset means not read yet, which an empty vector could not say: a computer without desktop
    // entries is still searched only once.
    std::optional<std::vector<DesktopProgram>> programs;
    std::optional<IconSearch> search;
    const std::vector<DesktopProgram>& get() {
        if (!programs) programs = allDesktopPrograms();
        return *programs;
    }
    const IconSearch& icons() {
        if (!search) search = defaultIconSearch();
        return *search;
    }
};

// The room's own reasons, in the parent's language.
std::string inWords(const std::string& why) {
    // These must match the untranslated reasons from planShelfEntry letter for letter; a reason
    // that matches neither pattern is shown as it came.
    const std::string noFile = "there is no program file ", notFound = " not found or not executable";
    if (why.rfind(noFile, 0) == 0) return printed(_("there is no program file %s"), why.substr(noFile.size()).c_str());
    // The 8 is the length of "program ", and the size test demands a name of at least one letter.
    // For "program foo not found or not executable", 39 - 8 - 28 leaves the 3 letters of foo.
    if (why.rfind("program ", 0) == 0 && why.size() > 8 + notFound.size() &&
        why.compare(why.size() - notFound.size(), notFound.size(), notFound) == 0)
        return printed(_("program %s not found or not executable"),
                       why.substr(8, why.size() - 8 - notFound.size()).c_str());
    return why;
}

void checkProgram(const Entry& e, bool unsaved, const std::string& folder, Installed& installed,
                  std::vector<Problem>& problems) {
    if (e.isWayOut()) {
        if (!e.hasPassword())
            problems.push_back({e.line, _("the way out has no password: any child can leave the room")});
        return;
    }
    std::vector<std::string> argv = e.command;
    if (unsaved && !argv.empty()) {
        // Not yet saved: the command as it will be written.
        if (findOnPath(argv[0]).empty()) {
            problems.push_back({e.line, printed(_("program %s not found or not executable"), argv[0].c_str())});
            return;
        }
    } else {
        // What funhaven will run for this line, found the way it finds it.
        const Environment env = currentEnvironment();
        auto path = env.find("PATH");
        ShelfEntry entry;
        entry.folder = e.folder;
        entry.program = e.program;
        ShelfPlan plan = planShelfEntry(folder, entry, homeFolder(env), path == env.end() ? "" : path->second);
        // The return here matters: std::get below throws if the plan holds anything but an
        // EntryRun.
        if (auto* nothing = std::get_if<NothingToRun>(&plan)) {
            problems.push_back({e.line, inWords(nothing->why)});
            return;
        }
        argv = std::get<EntryRun>(plan).argv;
    }
    const DoorKind door = commandDoorKind(argv, installed.get());
    if (door != DoorKind::none)
        problems.push_back({e.line, printed(_("%s runs %s, %s: a way out of the room"), shownTitle(e.title).c_str(),
                                            argv[0].c_str(), doorReason(door).c_str())});
}

void checkIcon(const Entry& e, const std::string& folder, std::vector<Problem>& problems) {
    if (e.icon) return;
    // An empty iconFile gives the folder itself with a slash, which is no regular file, so it is
    // reported as missing.
    const std::string path = !e.iconFile.empty() && e.iconFile[0] == '/' ? e.iconFile : folder + "/" + e.iconFile;
    std::string bytes;
    if (!isRegular(path) || !readWholeFile(path, bytes)) {
        problems.push_back(
            {e.line, printed(_("icon %s missing: the slot shows the icon before it"), e.iconFile.c_str())});
        return;
    }
    // Counts the good bytes before the first bad one, looking at no more than 1024. With a 'z' at
    // index 9, good stops at 9 and the message names byte 10. A short file is reported for its
    // length alone.
    size_t good = 0;
    while (good < bytes.size() && good < 1024 && bytes[good] >= 'a' && bytes[good] <= 'p') ++good;
    if (bytes.size() < 1024)
        problems.push_back({e.line, printed(_("icon %s has %d picture bytes, not 1024: the rest shows white"),
                                            e.iconFile.c_str(), static_cast<int>(bytes.size()))});
    else if (good < 1024)
        problems.push_back({e.line, printed(_("icon %s holds bytes other than a to p (byte %d): they show white"),
                                            e.iconFile.c_str(), static_cast<int>(good + 1))});
}

// An icon made from its program's picture that kept too little of it: the
// parent should give it another. A picture the parent chose is left alone.
void checkIconPicture(const Entry& e, int slot, Installed& installed, std::vector<Problem>& problems) {
    if (!e.icon || e.command.empty()) return;
    // An exact argv match wins and ends the search. Until one turns up, the first program whose
    // command resolves to the same file is kept, so an entry with changed arguments still finds
    // its picture.
    const DesktopProgram* from = nullptr;
    for (const DesktopProgram& p : installed.get()) {
        if (p.iconName.empty() || p.argv.empty()) continue;
        if (p.argv == e.command) {
            from = &p;
            break;
        }
        if (!from && findOnPath(p.argv[0]) == e.command[0]) from = &p;
    }
    if (!from) return;
    const std::string source = findIconSource(from->iconName, installed.icons());
    if (source.empty() || !keepsTooLittle(source, *e.icon)) return;
    problems.push_back({e.line, printed(_("the icon of %s keeps too little of its picture in the sixteen colours, so a "
                                          "child may not know it: give it another (qfsetup icon %d IMAGE)"),
                                        shownTitle(e.title).c_str(), slot)});
}

void checkPassword(const Entry& e, std::vector<Problem>& problems) {
    if (!e.hasPassword()) return;
    std::string typed;
    for (const char ch : e.password) {
        // Stored characters carry bit 7: 'a' (0x61) is kept as 0xE1, and masking with 0x7F gives
        // 0x61 back. The unsigned cast keeps the bit test independent of whether char is signed.
        const auto b = static_cast<unsigned char>(ch);
        if (!(b & 0x80)) {
            problems.push_back({e.line, _("the password is stored without bit 7 set: nobody can type it")});
            return;
        }
        typed += static_cast<char>(b & 0x7F);
    }
    // The qualifier is needed: a plain checkPassword would find this function in the inner
    // namespace and hide the one that takes the typed text.
    if (!qfsetup::checkPassword(typed))
        problems.push_back(
            {e.line, _("the password holds a character the password box cannot take: nobody can type it")});
}

}  // namespace

std::vector<Problem> checkShelf(const Shelf& shelf) {
    std::vector<Problem> problems = shelf.readProblems;
    if (shelf.entries.empty()) {
        const std::string list = shelf.folder + "/" + listFileName;
        problems.push_back(
            {0, shelf.listExisted
                    ? printed(_("the list %s has no entries: the room shows its welcome text"), list.c_str())
                    : printed(_("there is no list %s: the room shows its welcome text"), list.c_str())});
        return problems;
    }
    Installed installed;
    for (size_t i = 0; i < shelf.entries.size(); ++i) {
        // An entry not yet saved is checked on the line it will be written to.
        Entry e = shelf.entries[i];
        // Must be read before the next line replaces the 0 that marks an unsaved entry. e is a
        // copy, so the shelf keeps its own line numbers.
        const bool unsaved = e.line == 0;
        if (unsaved) e.line = static_cast<int>(i) + 1;
        // Equality rather than "at least": however many entries are too many, the warning comes
        // once.
        if (i == static_cast<size_t>(maxEntries))
            problems.push_back({e.line, _("a 41st entry shows beside the bottom shelf, and no click can choose it")});
        const size_t before = problems.size();
        checkProgram(e, unsaved, shelf.folder, installed, problems);
        checkPassword(e, problems);
        checkIcon(e, shelf.folder, problems);
        checkIconPicture(e, static_cast<int>(i) + 1, installed, problems);
        checkSound(e, shelf.folder, problems);
        for (size_t p = before; p < problems.size(); ++p) problems[p].unsaved = unsaved;
    }
    std::stable_sort(problems.begin(), problems.end(),
                     [](const Problem& a, const Problem& b) { return a.line < b.line; });
    return problems;
}

std::vector<Problem> checkShelf(const std::string& folder) {
    const Result<Shelf> shelf = loadShelf(folder);
    if (!shelf) return {{0, shelf.why()}};
    return checkShelf(*shelf);
}

}  // namespace qfsetup
