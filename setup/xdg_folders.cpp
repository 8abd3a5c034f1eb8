/*
 * Reads environment variables and makes of them the list of data folders, the user's own first.
 */
#include "setup/xdg_folders.h"

#include <cstdlib>

namespace qfsetup {

std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Empty and relative entries are dropped: "/a::b:/c" gives /a and /c.
std::vector<std::string> folderList(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start && list[start] == '/') out.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::vector<std::string> dataFolders() {
    std::string home = environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME counts as unset.
    if (home.empty() || home[0] != '/') home = environment("HOME") + "/.local/share";
    std::string dirs = environment("XDG_DATA_DIRS");
    // The usual folders stand in only for an empty list, not for one whose entries are all
    // dropped.
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    std::vector<std::string> out{home};
    for (const std::string& d : folderList(dirs)) out.push_back(d);
    return out;
}

}  // namespace qfsetup
