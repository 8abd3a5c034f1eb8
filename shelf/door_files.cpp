/*
 * Works out the names of the marker files that turn the door off and checks whether they are
 * there.
 */
#include "shelf/door_files.h"

#include <sys/stat.h>

#include "shelf/entry_path.h"

namespace {

// lstat does not follow links, so a marker that is a broken link still counts.
bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::string doorOffFileFor(const std::string& program) {
    const size_t slash = program.rfind('/');
    const size_t dot = program.rfind('.');
    // A dot in a folder name is no extension, nor is one that starts the file name after a slash:
    // "APPS/A.B/PAINT" becomes "APPS/A.B/PAINT.NODOOR".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return program.substr(0, hasExtension ? dot : program.size()) + ".NODOOR";
}

std::string entryDoorOffFile(const std::string& shelf, const std::string& folder, const std::string& program) {
    const auto found = findEntryFile(shelf, folder, program);
    return found ? doorOffFileFor(found->path) : "";
}

bool shelfDoorIsOn(const std::string& shelf) { return !exists(shelf + "/" + doorOffShelfFile); }

bool entryDoorIsOn(const std::string& shelf, const std::string& folder, const std::string& program) {
    const std::string marker = entryDoorOffFile(shelf, folder, program);
    // With no program file there is no marker to look for, and the door counts as on.
    return marker.empty() || !exists(marker);
}
