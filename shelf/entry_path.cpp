#include "shelf/entry_path.h"

#include <sys/stat.h>
#include <algorithm>
#include <climits>

#include "platform/dos_path.h"

// The room finds its icons by the same rule, so an entry's program is found
// wherever its icon is.
std::optional<FoundFile> findEntryFile(const std::string& shelf, const std::string& folder,
                                       const std::string& program) {
    std::string wanted = folder + "/" + program;
    std::replace(wanted.begin(), wanted.end(), '\\', '/');
    if (wanted[0] != '/') wanted = shelf + "/" + wanted;
    char found[PATH_MAX];
    if (!resolveDosPath(wanted.c_str(), found, sizeof found)) return std::nullopt;
    struct stat info {};
    if (stat(found, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    const std::string path(found);
    const size_t slash = path.rfind('/');
    return FoundFile{path, slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash))};
}
