/*
 * Finds programs by testing candidate paths on disk in order, and the running program's own folder
 * through /proc.
 */
#include "shelf/program_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "shelf/shelf_folder.h"

namespace {

// Folders often carry execute permission too, so the regular-file test keeps them out; stat
// follows links, so a link to a program counts.
bool isProgramFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string findProgram(const std::string& program, const std::string& pathVariable) {
    return findProgramUnder("", program, pathVariable);
}

std::string findProgramUnder(const std::string& root, const std::string& program, const std::string& pathVariable) {
    if (program.empty()) return {};
    // A relative path would mean another file in each working folder.
    if (program.find('/') != std::string::npos)
        return program[0] == '/' && isProgramFile(root + program) ? root + program : std::string();
    // The caller's folders win over Debian's. With root "/t", "/usr/games" and "chess" give
    // "/t/usr/games/chess".
    for (const std::string& list : {pathVariable, std::string(debianUserPath)}) {
        for (const std::string& folder : splitFolders(list)) {
            const std::string candidate = root + folder + "/" + program;
            if (isProgramFile(candidate)) return candidate;
        }
    }
    return {};
}

std::string ownFolder() {
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the length it returns marks the end.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "";
    const std::string self(path, static_cast<size_t>(length));
    const size_t slash = self.rfind('/');
    // For "/prog" the slash is at 0 and substr would give "", which means unknown.
    return slash == 0 ? "/" : self.substr(0, slash);
}
