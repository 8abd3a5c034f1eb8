#include "shelf/door_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>

#include "platform/dos_path.h"

namespace {

bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::string doorOffFileFor(const std::string& program) {
    const size_t slash = program.rfind('/');
    const size_t dot = program.rfind('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return program.substr(0, hasExtension ? dot : program.size()) + ".NODOOR";
}

std::string entryDoorOffFile(const std::string& shelf, const std::string& folder, const std::string& program) {
    std::string wanted = folder + "/" + program;
    std::replace(wanted.begin(), wanted.end(), '\\', '/');
    if (wanted[0] != '/') wanted = shelf + "/" + wanted;
    char found[PATH_MAX];
    struct stat info {};
    if (!resolveDosPath(wanted.c_str(), found, sizeof found) || stat(found, &info) != 0 || !S_ISREG(info.st_mode))
        return "";
    return doorOffFileFor(found);
}

bool shelfDoorIsOn(const std::string& shelf) { return !exists(shelf + "/" + doorOffShelfFile); }

bool entryDoorIsOn(const std::string& shelf, const std::string& folder, const std::string& program) {
    const std::string marker = entryDoorOffFile(shelf, folder, program);
    return marker.empty() || !exists(marker);
}
