/*
 * Turns the bytes of a shelf's list into entries and back, and loads a whole shelf from its
 * folder. loadShelf reads the list, hands its bytes to parseList, then fills in the id, command
 * and picture that the list itself does not hold. It also keeps the raw bytes, which saveShelf
 * later compares with the disk. formatList is the way back to bytes, while describe and
 * commandText make readable text of a problem and of an argument list.
 */
#include "setup/core/shelf.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "setup/core/failure.h"
#include "setup/core/file_bytes.h"
#include "setup/core/i18n.h"
#include "setup/core/shelf_icon.h"
#include "shelf/argument_file.h"
#include "shelf/file_names.h"
#include "shelf/shelf_list.h"

namespace qfsetup {

std::string describe(const Problem& problem) {
    // The number is a slot when unsaved is set and a list line otherwise, so the two cases need
    // different words.
    if (problem.line <= 0) return problem.text;
    if (problem.unsaved) return printed(_("slot %d, not saved yet: %s"), problem.line, problem.text.c_str());
    return printed(_("line %d: %s"), problem.line, problem.text.c_str());
}

std::vector<Entry> parseList(const std::string& bytes, std::vector<Problem>* problems) {
    bool goesOn = false;
    const auto read = parseShelfList(bytes, &goesOn);
    std::vector<Entry> entries;
    if (!read) return entries;
    for (const ShelfEntry& found : *read) {
        Entry entry;
        entry.folder = found.folder;
        entry.program = found.program;
        entry.password = found.password;
        entry.title = found.title;
        entry.iconFile = found.icon;
        entry.line = found.firstLine;
        entries.push_back(std::move(entry));
        // problems may be null, as when saveShelf needs just the old entries; the entry is already
        // stored by then.
        if (!problems) continue;
        const std::string* const fields[5] = {&found.folder, &found.program, &found.password, &found.title,
                                              &found.icon};
        // Just the parts found are checked: an entry with 3 parts has its first three lengths
        // compared with their limits.
        for (size_t f = 0; f < static_cast<size_t>(found.parts); ++f) {
            if (found.lengths[f] <= listFieldLimits[f]) continue;
            problems->push_back({found.firstLine, std::string(listFieldNames[f]) + " " + *fields[f] + "... is " +
                                                      std::to_string(found.lengths[f]) +
                                                      " bytes; the room keeps only the first " +
                                                      std::to_string(listFieldLimits[f])});
        }
        if (found.parts < 5) {
            problems->push_back({found.firstLine, "the entry has " + std::to_string(found.parts) +
                                                      " of its 5 parts; the room fills the rest with \"*\""});
        } else if (found.lastLine != found.firstLine) {
            problems->push_back({found.firstLine, "the entry runs on into line " + std::to_string(found.lastLine) +
                                                      ": a line needs all 5 parts"});
        }
    }
    if (goesOn && problems)
        problems->push_back({entries.back().line, "more than 41 entries: the room reads no further than the 41st"});
    return entries;
}

std::string formatList(const std::vector<Entry>& entries) {
    std::string out;
    for (const Entry& e : entries) out += formatListLine(e.folder, e.program, e.password, e.title, e.iconFile);
    return out;
}

std::string commandText(const std::vector<std::string>& argv) {
    std::string out;
    for (const std::string& a : argv) {
        if (!out.empty()) out += ' ';
        // An empty argument needs quotes too, or it would vanish from the text: play, "my film"
        // and "" become play 'my film' ''.
        bool plain = !a.empty();
        for (const char ch : a) {
            const auto c = static_cast<unsigned char>(ch);
            if (!(g_ascii_isalnum(c) || std::string("-_./=:,+@%").find(static_cast<char>(c)) != std::string::npos ||
                  c >= 128))
                plain = false;
        }
        if (plain) {
            out += a;
        } else {
            gchar* q = g_shell_quote(a.c_str());
            out += q;
            g_free(q);
        }
    }
    return out;
}

Result<Shelf> loadShelf(const std::string& folder) {
    Shelf shelf;
    shelf.folder = folder;
    const std::string listPath = listFilePath(folder);
    struct stat st {};
    if (stat(listPath.c_str(), &st) != 0) {
        // No list yet is a normal start, so the empty shelf goes back with listExisted still
        // false; any other failure is refused, so that an unreadable list is not taken for an
        // empty one.
        if (errno == ENOENT || errno == ENOTDIR) return shelf;
        return refuse(cannot(N_("cannot read %s"), listPath));
    }
    std::string bytes;
    if (!S_ISREG(st.st_mode)) return refuse(printed(_("cannot read %s: it is not a file"), listPath.c_str()));
    if (!readWholeFile(listPath, bytes)) return refuse(cannot(N_("cannot read %s"), listPath));
    shelf.listExisted = true;
    // saveShelf refuses to write when the list no longer has these exact bytes.
    shelf.listOnDisk = bytes;
    shelf.entries = parseList(bytes, &shelf.readProblems);
    for (Entry& e : shelf.entries) {
        e.id = ownIconId(e.iconFile);
        // The argument file is looked up by folder and program, not by the icon's id, since either
        // may be qfsetup's own without the other. If it is missing or does not parse, command
        // stays empty.
        const std::string runId = ownProgramId(e.folder, e.program);
        if (!runId.empty()) {
            std::string run;
            if (readWholeFile(folder + "/APPS/" + runId + "/" + e.program, run)) {
                if (auto argv = argumentsOf(parseArgumentFile(run))) e.command = std::move(*argv);
            }
        }
        std::string icon;
        // An absolute icon path is used as it stands; any other counts from the shelf folder.
        const std::string iconPath =
            e.iconFile.empty() || e.iconFile[0] == '/' ? e.iconFile : folder + "/" + e.iconFile;
        if (readWholeFile(iconPath, icon)) e.icon = parseIconFile(icon);
    }
    return shelf;
}

}  // namespace qfsetup
