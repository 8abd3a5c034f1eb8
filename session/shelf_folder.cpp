/*
 * Resolves the shelf and log folders from an Environment map, which currentEnvironment fills once
 * so that the lookups need not touch the process environment. The XDG lookups share baseFolder,
 * which falls back on homeFolder.
 */
#include "session/shelf_folder.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>

extern char** environ;

namespace {

// An XDG base folder: the variable when it holds an absolute path (relative
// ones are to be ignored), else the default under the home folder.
std::string baseFolder(const Environment& env, const char* name, const char* underHome) {
    auto it = env.find(name);
    if (it != env.end() && !it->second.empty() && it->second[0] == '/') return it->second;
    return homeFolder(env) + "/" + underHome;
}

}  // namespace

Environment currentEnvironment() {
    Environment env;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        std::string entry(*e);
        const auto eq = entry.find('=');
        // Splits at the first '=', so a value may hold more of them. For a repeated name emplace
        // keeps the first.
        if (eq != std::string::npos) env.emplace(entry.substr(0, eq), entry.substr(eq + 1));
    }
    return env;
}

std::string homeFolder(const Environment& env) {
    auto it = env.find("HOME");
    if (it != env.end() && !it->second.empty()) return it->second;
    if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_dir != nullptr)
        return account->pw_dir;
    return "/";
}

ShelfChoice chooseShelfFolder(const std::optional<std::string>& option, const Environment& env,
                              const std::function<bool(const std::string&)>& isFolder) {
    // An explicit choice is taken as it stands, without asking isFolder, and is never marked for
    // creation.
    if (option) return {*option, false};
    if (auto it = env.find("FUNHAVEN_SHELF"); it != env.end() && !it->second.empty()) return {it->second, false};
    const std::string own = baseFolder(env, "XDG_CONFIG_HOME", ".config") + "/funhaven";
    if (isFolder(own)) return {own, false};
    std::string dirs = "/etc/xdg";
    if (auto it = env.find("XDG_CONFIG_DIRS"); it != env.end() && !it->second.empty()) dirs = it->second;
    size_t start = 0;
    // For "/a:/b" the pieces start at 0 and 3; start then becomes 6, past the length of 5, and the
    // loop ends.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        // Empty and relative pieces are skipped, and the first folder that exists wins.
        if (!dir.empty() && dir[0] == '/' && isFolder(dir + "/funhaven")) return {dir + "/funhaven", false};
        start = end + 1;
    }
    return {own, true};
}

std::string logFilePath(const Environment& env) {
    return baseFolder(env, "XDG_STATE_HOME", ".local/state") + "/funhaven/funhaven.log";
}
