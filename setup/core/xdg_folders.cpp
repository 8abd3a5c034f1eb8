/*
 * Builds the list of data folders from the environment, the personal one at the front and the
 * system-wide ones behind it in their given order.
 */
#include "setup/core/xdg_folders.h"

#include <cstdlib>

#include "shelf/shelf_folder.h"

namespace qfsetup {

std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::vector<std::string> dataFolders() {
    const std::string home = xdgFolder(currentEnvironment(), "XDG_DATA_HOME", ".local/share");
    std::string dirs = environment("XDG_DATA_DIRS");
    // environment() gives empty for an unset variable too, so both cases take the default.
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    std::vector<std::string> out{home};
    for (const std::string& d : splitFolders(dirs)) out.push_back(d);
    return out;
}

}  // namespace qfsetup
