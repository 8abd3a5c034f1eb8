#include "session/shelf_guard.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

bool mine(const struct stat& st) { return st.st_uid == getuid(); }

// What one path lets this user do, or empty.
std::string changeable(const std::string& path, const struct stat& st) {
    if (mine(st)) return path + " belongs to this account";
    if (access(path.c_str(), W_OK) == 0) return path + " can be written by this account";
    return {};
}

// Everything in the shelf, subfolders and the files the links point to
// included; a tree too big to check in a moment counts as changeable.
std::string inside(const std::string& folder, int depth, int& budget) {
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
        if (std::string why = changeable(path, st); !why.empty()) return why;
        if (S_ISDIR(st.st_mode) && depth < 8)
            if (std::string why = inside(path, depth + 1, budget); !why.empty()) return why;
    }
    return {};
}

}  // namespace

std::string shelfChangeable(const std::string& folder) {
    if (getuid() == 0) return {};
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
            if (mine(up)) return above + " belongs to this account";
            if (access(above.c_str(), W_OK) == 0 && (!(up.st_mode & S_ISVTX) || mine(down)))
                return above + " can be written by this account";
        }
        below = above;
    }
    struct stat st {};
    if (stat(shelf.c_str(), &st) != 0) return {};
    if (std::string why = changeable(shelf, st); !why.empty()) return why;
    int budget = 5000;
    return inside(shelf, 0, budget);
}
