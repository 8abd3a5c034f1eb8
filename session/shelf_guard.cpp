#include "session/shelf_guard.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// What one path lets the account do, or empty.
std::string changeable(const std::string& path, const struct stat& st, const GuardAccount& account) {
    if (st.st_uid == account.uid) return path + " belongs to this account";
    if (account.mayWrite(path, st)) return path + " can be written by this account";
    return {};
}

// Everything in the shelf, subfolders and the files the links point to
// included; a tree too big to check in a moment counts as changeable.
std::string inside(const std::string& folder, int depth, int& budget, const GuardAccount& account) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return {};
    std::vector<std::string> names;
    while (dirent* d = readdir(dir))
        if (std::string(d->d_name) != "." && std::string(d->d_name) != "..") names.emplace_back(d->d_name);
    closedir(dir);
    for (const std::string& name : names) {
        if (--budget < 0) return folder + " holds too many files to check";
        const std::string path = folder + "/" + name;
        struct stat st {};
        // A link is followed: what the session reads is what it points to.
        if (stat(path.c_str(), &st) != 0) continue;
        if (std::string why = changeable(path, st, account); !why.empty()) return why;
        if (S_ISDIR(st.st_mode) && depth < 8)
            if (std::string why = inside(path, depth + 1, budget, account); !why.empty()) return why;
    }
    return {};
}

}  // namespace

std::string shelfChangeable(const std::string& folder) {
    if (getuid() == 0) return {};
    const GuardAccount self{
        getuid(), [](const std::string& path, const struct stat&) { return access(path.c_str(), W_OK) == 0; }};
    return shelfChangeable(folder, self);
}

std::string shelfChangeable(const std::string& folder, const GuardAccount& account) {
    char* real = realpath(folder.c_str(), nullptr);
    if (!real) return {};
    const std::string shelf = real;
    free(real);
    // The folders above: one the user owns or may write in lets them put
    // another shelf in its place, unless its sticky bit (as on /tmp) keeps
    // them to what is theirs.
    std::string below = shelf;
    while (below != "/") {
        const size_t slash = below.find_last_of('/');
        const std::string above = slash == 0 ? "/" : below.substr(0, slash);
        struct stat up {
        }, down{};
        if (stat(above.c_str(), &up) == 0 && stat(below.c_str(), &down) == 0) {
            if (up.st_uid == account.uid) return above + " belongs to this account";
            if (account.mayWrite(above, up) && (!(up.st_mode & S_ISVTX) || down.st_uid == account.uid))
                return above + " can be written by this account";
        }
        below = above;
    }
    struct stat st {};
    if (stat(shelf.c_str(), &st) != 0) return {};
    if (std::string why = changeable(shelf, st, account); !why.empty()) return why;
    int budget = 5000;
    return inside(shelf, 0, budget, account);
}
