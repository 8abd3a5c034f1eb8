/*
 * Picks the shelf folder by trying the given name, the environment and the XDG config folders in
 * turn, and names the shared one; it creates nothing.
 */
#include "setup/shelf_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "setup/xdg_folders.h"

namespace qfsetup {

namespace {

bool isFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string configHome() {
    std::string home = environment("XDG_CONFIG_HOME");
    // An empty or relative value is ignored, as the XDG rules ask.
    if (home.empty() || home[0] != '/') home = environment("HOME") + "/.config";
    return home;
}

std::vector<std::string> configDirs() {
    std::string dirs = environment("XDG_CONFIG_DIRS");
    std::vector<std::string> out = folderList(dirs.empty() ? "/etc/xdg" : dirs);
    // Never returns an empty list; systemShelfFolder takes front() without a test.
    if (out.empty()) out.push_back("/etc/xdg");
    return out;
}

}  // namespace

std::string shelfFolder(const std::string& given) {
    if (!given.empty()) return given;
    const std::string fromEnv = environment("FUNHAVEN_SHELF");
    if (!fromEnv.empty()) return fromEnv;
    const std::string own = configHome() + "/funhaven";
    if (isFolder(own)) return own;
    for (const std::string& d : configDirs())
        if (isFolder(d + "/funhaven")) return d + "/funhaven";
    // Returned even though it does not exist yet; taking the shelf lock creates it.
    return own;
}

std::string systemShelfFolder() { return configDirs().front() + "/funhaven"; }

}  // namespace qfsetup
