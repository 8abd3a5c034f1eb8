/*
 * Turns the text of a shelf folder's list into entries. readShelfList opens the file, gathers its
 * bytes up to a bound and hands them to parseShelfList, which cuts them into tokens and deals
 * these out to the five fields of one entry after another. What is not a regular file leaves the
 * text empty, and the parser answers that with nothing.
 */
#include "session/shelf_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace {

constexpr size_t maxEntries = 41;
// The room's field sizes, without the terminating zero.
constexpr size_t fieldLimits[5] = {99, 12, 8, 19, 259};

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::optional<std::vector<ShelfEntry>> parseShelfList(const std::string& text) {
    const size_t end = std::min(text.find('\x1a'), text.size());
    std::vector<ShelfEntry> entries;
    size_t field = 0;
    size_t at = 0;
    while (at < end) {
        while (at < end && isWhiteSpace(text[at])) ++at;
        if (at == end) break;
        const size_t start = at;
        while (at < end && !isWhiteSpace(text[at])) ++at;
        // A new entry starts with five "*", so a list that ends early leaves them in the fields it
        // did not reach: 7 tokens make two entries, the second with a folder, a program and three
        // "*".
        if (field == 0) {
            if (entries.size() == maxEntries) break;
            entries.push_back({"*", "*", "*", "*", "*"});
        }
        ShelfEntry& entry = entries.back();
        std::string* const fields[5] = {&entry.folder, &entry.program, &entry.password, &entry.title, &entry.icon};
        *fields[field] = text.substr(start, std::min(at - start, fieldLimits[field]));
        field = (field + 1) % 5;
    }
    if (entries.empty()) return std::nullopt;
    return entries;
}

std::optional<std::vector<ShelfEntry>> readShelfList(const std::string& folder) {
    const std::string path = folder + "/" + shelfListName;
    // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO; fstat then
    // judges the opened file itself.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::string text;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // The room reads every byte; a list this long is no list a parent wrote.
        constexpr size_t enough = size_t{16} << 20;
        char buffer[4096];
        while (text.size() < enough) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            text.append(buffer, static_cast<size_t>(got));
        }
    }
    close(fd);
    return parseShelfList(text);
}
