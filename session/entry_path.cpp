/*
 * Turns the folder and program written in a shelf entry into a real file by walking the path one
 * part at a time from the shelf, or from the root for an absolute path. Each part is tried as
 * written and then without regard to case. The result holds the file and the folder it was found
 * in.
 */
#include "session/entry_path.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

bool exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        // Folds only A to Z, so the result does not depend on the locale; other bytes must be
        // equal.
        const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        if (lower(x) != lower(y)) return false;
    }
    return true;
}

// The one name in FOLDER that equals NAME but for case; the first in byte
// order when there are several, so the choice never depends on the disk.
std::optional<std::string> matchIgnoringCase(const std::string& folder, const std::string& name) {
    // The pointer closes the folder on every return, and does not call closedir when opendir gave
    // null.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) return std::nullopt;
    std::vector<std::string> matches;
    while (const dirent* entry = readdir(dir.get())) {
        if (sameIgnoringCase(entry->d_name, name)) matches.emplace_back(entry->d_name);
    }
    if (matches.empty()) return std::nullopt;
    return *std::min_element(matches.begin(), matches.end());
}

std::string joined(const std::string& folder, const std::string& name) {
    // Avoids a double slash at the root.
    return folder == "/" ? "/" + name : folder + "/" + name;
}

}  // namespace

std::optional<FoundFile> findEntryFile(const std::string& shelf, const std::string& folder,
                                       const std::string& program) {
    std::string wanted = folder + "/" + program;
    // Entries may use backslashes: APPS\PAINT and paint.run become APPS/PAINT/paint.run.
    std::replace(wanted.begin(), wanted.end(), '\\', '/');
    std::string at = wanted[0] == '/' ? "/" : shelf;
    std::string parent = at;
    size_t start = 0;
    while (start < wanted.size()) {
        size_t end = wanted.find('/', start);
        if (end == std::string::npos) end = wanted.size();
        const std::string part = wanted.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        // Stays one step behind, so after the last part it is the folder that holds the file.
        parent = at;
        std::string next = joined(at, part);
        // The exact name wins over a match by case, and ".." is left to the file system to
        // resolve.
        if (part != ".." && !exists(next)) {
            const auto match = matchIgnoringCase(at, part);
            if (!match) return std::nullopt;
            next = joined(at, *match);
        }
        at = next;
    }
    struct stat info {};
    // The walk proves only that the path exists; a folder or a device is turned down here.
    if (stat(at.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return FoundFile{at, parent};
}
