/*
 * Works out the candidate shelf folders from the option, the environment and the account, then
 * takes the first that qualifies. Everything but the account lookup reads the Environment map it
 * is given, and the test for a folder is passed in, so the choice itself touches no disk. Making
 * folders is a separate step, left to the caller.
 */
#include "shelf/shelf_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace {

std::string variable(const Environment& env, const char* name) {
    auto it = env.find(name);
    return it == env.end() ? std::string() : it->second;
}

// Never empty, which systemShelfFolder relies on when it takes the front.
std::vector<std::string> configFolders(const Environment& env) {
    std::vector<std::string> dirs = splitFolders(variable(env, "XDG_CONFIG_DIRS"));
    if (dirs.empty()) dirs.push_back("/etc/xdg");
    return dirs;
}

}  // namespace

Environment currentEnvironment() {
    Environment env;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        std::string entry(*e);
        const auto eq = entry.find('=');
        if (eq != std::string::npos) env.emplace(entry.substr(0, eq), entry.substr(eq + 1));
    }
    return env;
}

std::string homeFolder(const Environment& env) {
    const std::string home = variable(env, "HOME");
    if (!home.empty()) return home;
    if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_dir != nullptr)
        return account->pw_dir;
    return "/";
}

std::string xdgFolder(const Environment& env, const char* name, const char* underHome) {
    const std::string value = variable(env, name);
    if (!value.empty() && value[0] == '/') return value;
    const std::string home = homeFolder(env);
    // A home of "/" is dropped here, so the result is /.config and not //.config.
    return (home == "/" ? "" : home) + "/" + underHome;
}

std::vector<std::string> splitFolders(const std::string& list) {
    std::vector<std::string> folders;
    size_t start = 0;
    // Start may equal the size once, after a trailing colon, and the empty part found there is
    // dropped. "/a::b:/c" gives /a and /c: the second part is empty and b is relative.
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start && list[start] == '/') folders.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

std::string shelvesFolder(const Environment& env) {
    const std::string given = variable(env, "FUNHAVEN_SHELVES");
    return !given.empty() && given[0] == '/' ? given : "/var/lib/funhaven/shelves";
}

std::string childShelfFolder(const Environment& env, const std::string& login) {
    if (login.empty() || login == "." || login == ".." || login.find('/') != std::string::npos) return {};
    return shelvesFolder(env) + "/" + login;
}

std::string ownLogin() {
    const passwd* account = getpwuid(getuid());
    return account != nullptr && account->pw_name != nullptr ? account->pw_name : "";
}

std::vector<ShelfPlace> shelfPlaces(const std::optional<std::string>& option, const Environment& env) {
    if (option) return {{*option, false}};
    std::vector<ShelfPlace> first;
    // The shelf a grown-up made for this account comes before any folder of
    // the account's own.
    if (const std::string child = childShelfFolder(env, ownLogin()); !child.empty()) first.push_back({child, true});
    const std::string fromEnv = variable(env, "FUNHAVEN_SHELF");
    // This place need not exist, so nothing after it could ever be chosen and the list ends here.
    if (!fromEnv.empty()) {
        first.push_back({fromEnv, false});
        return first;
    }
    const std::string own = xdgFolder(env, "XDG_CONFIG_HOME", ".config") + "/funhaven";
    std::vector<ShelfPlace> places = first;
    places.push_back({own, true});
    for (const std::string& dir : configFolders(env)) places.push_back({dir + "/funhaven", true});
    // The same folder as before, now without having to exist: an existing one wins over the shared
    // shelves, a missing one is used only after they have all been passed over.
    places.push_back({own, false, true});
    return places;
}

ShelfChoice chooseShelfFolder(const std::optional<std::string>& option, const Environment& env,
                              const std::function<bool(const std::string&)>& isFolder) {
    const std::vector<ShelfPlace> places = shelfPlaces(option, env);
    for (size_t i = 0; i < places.size(); ++i) {
        if (places[i].mustExist && !isFolder(places[i].folder)) continue;
        return {places[i].folder, places[i].mayCreate};
    }
    return {places.back().folder, false};
}

bool makeFolderPath(const std::string& path, mode_t mode, std::string* failedAt, bool likeGroup) {
    // Starts at 1 so the leading slash is not taken for a folder to make: /a/b is cut at 2 and 4,
    // giving /a and then /a/b, parents first.
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), mode) == 0) {
            // The set-group-ID bit comes from the folder above, as mkdir gives it.
            struct stat above {
            }, made{};
            const std::string parent = part.substr(0, part.find_last_of('/'));
            // mkdir's mode was cut by the umask, so group writing is set by chmod, which is not.
            // chmod replaces all mode bits, so the set-group-ID bit is carried over: 2755 becomes
            // 2775. The next folder down then finds a parent its group may write in, and the rule
            // passes on along the path.
            if (likeGroup && stat(parent.empty() ? "/" : parent.c_str(), &above) == 0 && (above.st_mode & S_IWGRP) &&
                stat(part.c_str(), &made) == 0)
                chmod(part.c_str(), (made.st_mode & S_ISGID) | 0775);
        } else if (errno != EEXIST) {
            if (failedAt) *failedAt = part;
            return false;
        }
    }
    // mkdir says EEXIST for a plain file too, so only this check settles that the path is a
    // folder.
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    if (failedAt) *failedAt = path;
    // Without this the caller could see the EEXIST left by mkdir, which explains nothing.
    errno = ENOTDIR;
    return false;
}

std::string systemShelfFolder(const Environment& env) { return configFolders(env).front() + "/funhaven"; }
