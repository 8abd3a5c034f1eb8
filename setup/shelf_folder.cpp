#include "setup/shelf_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

namespace qfsetup {

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string configHome() {
    std::string home = env("XDG_CONFIG_HOME");
    if (home.empty() || home[0] != '/') home = env("HOME") + "/.config";
    return home;
}

std::vector<std::string> configDirs() {
    std::string dirs = env("XDG_CONFIG_DIRS");
    if (dirs.empty()) dirs = "/etc/xdg";
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string d = dirs.substr(start, end - start);
        if (!d.empty() && d[0] == '/') out.push_back(d);
        start = end + 1;
    }
    if (out.empty()) out.push_back("/etc/xdg");
    return out;
}

}  // namespace

std::string shelfFolder(const std::string& given) {
    if (!given.empty()) return given;
    const std::string fromEnv = env("FUNHAVEN_SHELF");
    if (!fromEnv.empty()) return fromEnv;
    const std::string own = configHome() + "/funhaven";
    if (isFolder(own)) return own;
    for (const std::string& d : configDirs())
        if (isFolder(d + "/funhaven")) return d + "/funhaven";
    return own;
}

std::string systemShelfFolder() { return configDirs().front() + "/funhaven"; }

}  // namespace qfsetup
