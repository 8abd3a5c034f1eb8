/*
 * Reads a shelf folder into memory and writes its list back as text. loadShelf reads the list
 * file, parseList cuts it into entries of five blank-separated fields the way the room does, and
 * loadShelf then adds each entry's command and icon from the files it names. Oddities in the list
 * are collected as problems with line numbers and do not stop the load; a list that exists but
 * cannot be read does.
 */
#include "setup/shelf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "setup/argument_file.h"
#include "setup/file_bytes.h"
#include "setup/icon_convert.h"

namespace qfsetup {

namespace {

// Takes an unsigned byte and a fixed set, so bytes of UTF-8 letters are not white in any locale.
bool isWhite(unsigned char b) { return b == ' ' || b == '\t' || b == '\n' || b == '\v' || b == '\f' || b == '\r'; }

constexpr int tableSlots = 41;  // what the room's table holds
// Names, limits and the fields array in parseList are matched by index, so all three must keep the
// order of the fields in the list.
const char* const fieldNames[5] = {"folder", "program", "password", "title", "icon"};
const size_t fieldLimits[5] = {folderLimit, programLimit, passwordLimit, titleLimit, iconFileLimit};

// The valid id in "<prefix>ID<suffix>", or empty.
std::string idIn(const std::string& text, const std::string& prefix, const std::string& suffix) {
    // At least one character must remain for the id, and this test also keeps the subtractions
    // below from wrapping round. "ICONS/TUXMATH.ICO" has 17 bytes; without the 6 of the prefix and
    // the 4 of the suffix, TUXMATH remains. Lower case or more than 8 characters gives empty.
    if (text.size() <= prefix.size() + suffix.size()) return {};
    if (text.compare(0, prefix.size(), prefix) != 0) return {};
    if (text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) return {};
    std::string id = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    if (id.size() > 8) return {};
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return {};
    return id;
}

}  // namespace

// bytes is replaced on success alone; on failure it keeps its old content and errno tells why,
// which loadShelf puts in its message.
bool readWholeFile(const std::string& path, std::string& bytes) {
    // Only regular files: a FIFO or a device in a shelf must not block.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file tested is the one that is read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return false;
    }
    std::string out;
    char buffer[8192];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // close may change errno, so the reason for the failed read is put aside first.
            const int why = errno;
            close(fd);
            errno = why;
            return false;
        }
        if (got == 0) break;
        out.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    bytes = std::move(out);
    return true;
}

std::string ownIconId(const std::string& iconFile) { return idIn(iconFile, "ICONS/", ".ICO"); }

// A line number of zero or less marks a problem that belongs to no line.
std::string describe(const Problem& problem) {
    if (problem.line <= 0) return problem.text;
    return "line " + std::to_string(problem.line) + ": " + problem.text;
}

std::vector<Entry> parseList(const std::string& raw, std::vector<Problem>* problems) {
    // Text mode: a CR before a LF is dropped, a Ctrl-Z ends the file.
    std::string text;
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == 26) break;
        // A CR that stands alone is kept, and then separates fields because isWhite counts it.
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        text.push_back(raw[i]);
    }
    std::vector<Entry> entries;
    size_t i = 0;
    int line = 1;
    auto skipWhite = [&] {
        while (i < text.size() && isWhite(static_cast<unsigned char>(text[i]))) {
            if (text[i] == '\n') ++line;
            ++i;
        }
    };
    skipWhite();
    while (i < text.size()) {
        // Reached only with more text waiting, so exactly 41 entries followed by blank lines raise
        // no problem.
        if (static_cast<int>(entries.size()) == tableSlots) {
            if (problems) problems->push_back({line, "more than 41 entries: the room reads no further than the 41st"});
            break;
        }
        Entry entry;
        entry.line = line;
        std::string* fields[5] = {&entry.folder, &entry.program, &entry.password, &entry.title, &entry.iconFile};
        int read = 0;
        // A line end separates fields like any other blank, so an entry one field short takes the
        // first word of the next line and shifts all that follows. That is the case reported below
        // as running on.
        for (; read < 5 && i < text.size(); ++read) {
            const size_t start = i;
            while (i < text.size() && !isWhite(static_cast<unsigned char>(text[i]))) ++i;
            std::string token = text.substr(start, i - start);
            if (token.size() > fieldLimits[read]) {
                if (problems)
                    problems->push_back(
                        {line, std::string(fieldNames[read]) + " " + token + " is " + std::to_string(token.size()) +
                                   " bytes; the room keeps only the first " + std::to_string(fieldLimits[read])});
                token.resize(fieldLimits[read]);
            }
            // The room's fields are zero-terminated texts.
            const size_t zero = token.find('\0');
            if (zero != std::string::npos) token.resize(zero);
            *fields[read] = token;
            // Not after the fifth field: skipping there would count the line end, and a complete
            // entry would look as if it ran on into the next line.
            if (read < 4) skipWhite();
        }
        // Fewer than five fields can only mean that the text ended.
        if (read < 5) {
            for (int f = read; f < 5; ++f) *fields[f] = "*";
            if (problems)
                problems->push_back({entry.line, "the entry has " + std::to_string(read) +
                                                     " of its 5 parts; the room fills the rest with \"*\""});
        } else if (line != entry.line && problems) {
            problems->push_back(
                {entry.line, "the entry runs on into line " + std::to_string(line) + ": a line needs all 5 parts"});
        }
        entries.push_back(std::move(entry));
        skipWhite();
    }
    return entries;
}

// Fields are written without quoting, so they must be non-empty and free of white space, or
// parseList will divide the line differently.
std::string formatList(const std::vector<Entry>& entries) {
    std::string out;
    for (const Entry& e : entries)
        out += e.folder + ' ' + e.program + ' ' + e.password + ' ' + e.title + ' ' + e.iconFile + "\r\n";
    return out;
}

bool loadShelf(const std::string& folder, Shelf& shelf, std::string& error) {
    shelf = Shelf{};
    shelf.folder = folder;
    const std::string listPath = folder + "/" + listFileName;
    struct stat st {};
    if (stat(listPath.c_str(), &st) != 0) {
        // A folder without a list is an empty shelf, not an error; listExisted stays false to tell
        // the two apart.
        if (errno == ENOENT || errno == ENOTDIR) return true;
        error = "cannot read " + listPath + ": " + std::strerror(errno);
        return false;
    }
    std::string bytes;
    if (!S_ISREG(st.st_mode)) {
        error = "cannot read " + listPath + ": it is not a file";
        return false;
    }
    if (!readWholeFile(listPath, bytes)) {
        error = "cannot read " + listPath + ": " + std::strerror(errno);
        return false;
    }
    shelf.listExisted = true;
    // Keeps the bytes exactly as read, before parseList drops CRs, cuts fields or fills gaps.
    shelf.listOnDisk = bytes;
    shelf.entries = parseList(bytes, &shelf.readProblems);
    // Failures from here on leave the entry's command or icon unset and the load still succeeds.
    for (Entry& e : shelf.entries) {
        e.id = ownIconId(e.iconFile);
        const std::string runId = idIn(e.program, "", ".RUN");
        // The folder and the argument file must carry the same id: TUXMATH.RUN counts only in
        // APPS/TUXMATH, and is read from APPS/TUXMATH/TUXMATH.RUN under the shelf.
        if (!runId.empty() && e.folder == "APPS/" + runId) {
            std::string run;
            if (readWholeFile(folder + "/APPS/" + runId + "/" + e.program, run)) {
                if (auto argv = parseArgumentFile(run)) e.command = *argv;
            }
        }
        std::string icon;
        // An absolute icon path is used as it stands and a relative one is taken from the shelf
        // folder. An empty name stays empty, so opening it fails and no icon is read.
        const std::string iconPath =
            e.iconFile.empty() || e.iconFile[0] == '/' ? e.iconFile : folder + "/" + e.iconFile;
        if (readWholeFile(iconPath, icon)) e.icon = parseIconFile(icon);
    }
    return true;
}

}  // namespace qfsetup
